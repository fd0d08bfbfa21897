/*
 * Converts between twips and pixels by the primary screen's logical resolution, one axis at a
 * time, and places and measures widgets through those conversions. The resolution is read again at
 * each call, so nothing here needs refreshing when it changes. Without a screen the base
 * resolution stands in.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace platform {

namespace {

constexpr double kBaseDpi = 96.0;

double dpiX() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : kBaseDpi;
}

double dpiY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : kBaseDpi;
}

}  // namespace

double twipsPerPixelX() { return kTwipsPerInch / dpiX(); }
double twipsPerPixelY() { return kTwipsPerInch / dpiY(); }

// Rounds to the nearest pixel, so a round trip can shift a value: at 15 twips to a pixel, 100
// twips become 7 pixels, which read back as 105.
int twipsToPixelsX(double twips) { return int(std::lround(twips / twipsPerPixelX())); }
int twipsToPixelsY(double twips) { return int(std::lround(twips / twipsPerPixelY())); }
int pixelsToTwipsX(double pixels) { return int(std::lround(pixels * twipsPerPixelX())); }
int pixelsToTwipsY(double pixels) { return int(std::lround(pixels * twipsPerPixelY())); }

QPointF pixelsToTwips(const QPointF& pixels) {
    return {pixels.x() * twipsPerPixelX(), pixels.y() * twipsPerPixelY()};
}

QSize twipsToPixels(int widthTwips, int heightTwips) {
    return {twipsToPixelsX(widthTwips), twipsToPixelsY(heightTwips)};
}

// Position and size are rounded separately: at 15 twips to a pixel, left 7 and width 7 both give
// 0, though the right edge at 14 alone would round to 1.
QRect twipsToPixels(int left, int top, int width, int height) {
    return {twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height)};
}

void placeTwips(QWidget* widget, int left, int top, int width, int height) {
    moveTwips(widget, left, top);
    resizeTwips(widget, width, height);
}

void placeTwips(QWidget* widget, const TwipsRect& r) { placeTwips(widget, r.left, r.top, r.width, r.height); }

void moveTwips(QWidget* widget, int left, int top) { widget->move(twipsToPixelsX(left), twipsToPixelsY(top)); }

void resizeTwips(QWidget* widget, int width, int height) { widget->resize(twipsToPixels(width, height)); }

void centreOnScreen(QWidget* window) {
    // The window's rect starts at 0,0, so its centre is the offset from the corner being moved.
    // The size must be final before this call.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

TwipsRect twipsGeometry(const QWidget* widget) {
    return {leftTwips(widget), topTwips(widget), widthTwips(widget), heightTwips(widget)};
}

int leftTwips(const QWidget* widget) { return pixelsToTwipsX(widget->pos().x()); }
int topTwips(const QWidget* widget) { return pixelsToTwipsY(widget->pos().y()); }
int widthTwips(const QWidget* widget) { return pixelsToTwipsX(widget->width()); }
int heightTwips(const QWidget* widget) { return pixelsToTwipsY(widget->height()); }

}  // namespace platform
