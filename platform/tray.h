#pragma once
// The window's icon in the system tray. Where the desktop has no tray, available() is false
// and callers minimise the window normally instead of hiding it.
#include <QIcon>
#include <QObject>
#include <QString>

class QSystemTrayIcon;
class QWidget;

namespace platform {

class TrayIcon : public QObject {
    Q_OBJECT
public:
    // The icon belongs to `window`: a left click on it shows the window again in its normal
    // state. Tip: the application's title unless given.
    TrayIcon(QWidget* window, const QIcon& icon, const QString& tip = QString());
    ~TrayIcon() override;

    // Whether this desktop has a system tray to put the icon in.
    static bool available();

    // Puts the icon into the tray; adding it again while it is there keeps the one icon.
    void add();
    bool isAdded() const;
    QString tip() const;
    QSystemTrayIcon* systemTrayIcon() const { return icon_; }

signals:
    // After a left click (or double click) on the icon has restored the window.
    void restored();

private:
    void restoreWindow();

    QWidget* window_;
    QSystemTrayIcon* icon_;
};

}  // namespace platform
