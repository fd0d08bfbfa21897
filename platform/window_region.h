#pragma once
// Window shapes: a window shows only inside its region (on Qt: the widget mask).
#include <QPolygon>
#include <QRegion>

class QWidget;

namespace platform {

// The sixteen points (pixels from the top left) of a w x h window whose top corners are cut
// by a staircase five pixels deep; the bottom corners stay square.
QPolygon cutCornersPolygon(int w, int h);

// The region a polygon encloses, alternate (odd-even) fill.
QRegion polygonRegion(const QPolygon& points);

// Makes `region` the window's region and redraws the window.
void setWindowRegion(QWidget* window, const QRegion& region);

}  // namespace platform
