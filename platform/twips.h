#pragma once
// Twips (1/1440 inch) are the unit of every position and size the windows are laid out in.
// The one conversion of the program: 15 twips per pixel at 96 dpi, scaled for the screen.
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

inline constexpr int kTwipsPerInch = 1440;

// Twips per (device independent) pixel of the primary screen; 15 at 96 dpi.
double twipsPerPixelX();
double twipsPerPixelY();

// Rounded to whole pixels / twips.
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
int pixelsToTwipsX(double pixels);
int pixelsToTwipsY(double pixels);

// Exact (unrounded) conversion of a pointer position, as mouse events report it.
QPointF pixelsToTwips(const QPointF& pixels);

QSize twipsToPixels(int widthTwips, int heightTwips);
QRect twipsToPixels(int left, int top, int width, int height);

// A widget's geometry within its parent, in twips.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipsRect&) const = default;
};

// Places a widget by Left, Top, Width, Height in twips (relative to its parent, or to the
// screen for a window).
void placeTwips(QWidget* widget, int left, int top, int width, int height);
void placeTwips(QWidget* widget, const TwipsRect& rect);
void moveTwips(QWidget* widget, int left, int top);
void resizeTwips(QWidget* widget, int width, int height);
// Moves a window to the middle of the primary screen's free area (no panels), at its size.
void centreOnScreen(QWidget* window);

TwipsRect twipsGeometry(const QWidget* widget);
int leftTwips(const QWidget* widget);
int topTwips(const QWidget* widget);
int widthTwips(const QWidget* widget);
int heightTwips(const QWidget* widget);

}  // namespace platform
