/*
 * Waits for the windows to settle, encloses them all in one rectangle, then either copies that
 * part of the screen or composes it from each widget's own rendering.
 */
#include "tools/screenshots/picture.h"

#include <QApplication>
#include <QEventLoop>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace screenshots {

namespace {

// The program's other shown windows, the active modal one last (it is on top).
QList<QWidget*> windowsOver(QWidget* window) {
    QList<QWidget*> over;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && !w->isMinimized() && w != QApplication::activeModalWidget()) over << w;
    if (QWidget* modal = QApplication::activeModalWidget()) over << modal;
    return over;
}

// Lets the windows be mapped, framed by the window manager and painted.
void settle() {
    // A nested event loop keeps map and paint events flowing; a plain sleep would hold them back.
    QEventLoop loop;
    QTimer::singleShot(QGuiApplication::platformName() == QStringLiteral("xcb") ? 600 : 50, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

bool savePicture(QWidget* window, const QString& file) {
    settle();
    const QList<QWidget*> over = windowsOver(window);
    QRect area = window->frameGeometry();
    // Uniting 400x300 at (100,100) with 200x100 at (450,350) gives 550x350 at (100,100).
    for (QWidget* w : over) area |= w->frameGeometry();
    QPixmap picture;
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        picture = window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    } else {
        picture = QPixmap(area.size());
        // A new pixmap is uninitialized, so gaps between windows need a fill.
        picture.fill(Qt::black);
        QPainter painter(&picture);
        // grab() has no frame, hence geometry() rather than frameGeometry() for the position.
        painter.drawPixmap(window->geometry().topLeft() - area.topLeft(), window->grab());
        for (QWidget* w : over) painter.drawPixmap(w->geometry().topLeft() - area.topLeft(), w->grab());
    }
    return picture.save(file);
}

}  // namespace screenshots
