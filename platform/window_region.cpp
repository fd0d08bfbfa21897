/*
 * Builds the cut-corner outline, turns it into a region and applies it as a widget mask. The
 * outline needs w of at least 10, or its two staircases cross.
 */
#include "platform/window_region.h"

#include <QWidget>

namespace platform {

QPolygon cutCornersPolygon(int w, int h) {
    return QPolygon({{0, 5}, {1, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 1}, {5, 0}, {w - 5, 0},
                     {w - 4, 1}, {w - 3, 1}, {w - 2, 2}, {w - 1, 3}, {w - 1, 4}, {w, 5}, {w, h}, {0, h}});
}

QRegion polygonRegion(const QPolygon& points) { return QRegion(points, Qt::OddEvenFill); }

void setWindowRegion(QWidget* window, const QRegion& region) {
    window->setMask(region);
    window->update();
}

}  // namespace platform
