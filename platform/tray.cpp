/*
 * Ties a tray icon to a window: activating the icon brings the window back and then emits
 * restored().
 */
#include "platform/tray.h"

#include <QSystemTrayIcon>
#include <QWidget>

#include "platform/msgbox.h"

namespace platform {

// The window is the QObject parent of this object, which in turn is the parent of the tray icon,
// so deleting the window removes both.
TrayIcon::TrayIcon(QWidget* window, const QIcon& icon, const QString& tip)
    : QObject(window), window_(window), icon_(new QSystemTrayIcon(icon, this)) {
    icon_->setToolTip(tip.isEmpty() ? appTitle() : tip);
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) restoreWindow();
    });
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

void TrayIcon::add() { icon_->show(); }

bool TrayIcon::isAdded() const { return icon_->isVisible(); }

QString TrayIcon::tip() const { return icon_->toolTip(); }

void TrayIcon::restoreWindow() {
    // showNormal() also ends a minimised or maximised state; raise() and activateWindow() then
    // bring the window forward.
    window_->showNormal();
    window_->raise();
    window_->activateWindow();
    emit restored();
}

}  // namespace platform
