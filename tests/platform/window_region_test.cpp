// The cut-corner window shape: staircase top corners, square bottom corners.
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/window_region.h"

using namespace platform;

TEST(WindowRegion, SixteenPointsInOrder) {
    const QPolygon p = cutCornersPolygon(793, 551);
    const QPolygon expected({{0, 5}, {1, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 1}, {5, 0}, {788, 0}, {789, 1},
                             {790, 1}, {791, 2}, {792, 3}, {792, 4}, {793, 5}, {793, 551}, {0, 551}});
    EXPECT_EQ(p, expected);
}

TEST(WindowRegion, TopCornersCutBottomCornersSquare) {
    const int w = 793, h = 551;
    const QRegion region = polygonRegion(cutCornersPolygon(w, h));
    // Outside: the staircase at both top corners.
    for (QPoint out : {QPoint(0, 0), QPoint(4, 0), QPoint(0, 4), QPoint(1, 1), QPoint(w - 1, 0), QPoint(w - 5, 0),
                       QPoint(w - 1, 4), QPoint(w - 2, 1)})
        EXPECT_FALSE(region.contains(out)) << out.x() << "," << out.y();
    // Inside: just past the staircase, the middle, and both bottom corners.
    for (QPoint in : {QPoint(5, 0), QPoint(0, 5), QPoint(w - 6, 0), QPoint(w - 1, 5), QPoint(w / 2, h / 2),
                      QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        EXPECT_TRUE(region.contains(in)) << in.x() << "," << in.y();
    // Nothing outside the window.
    EXPECT_FALSE(region.contains(QPoint(w, h - 1)));
    EXPECT_FALSE(region.contains(QPoint(0, h)));
}

TEST(WindowRegion, AppliedAsTheWindowMask) {
    QWidget window;
    window.resize(200, 100);
    setWindowRegion(&window, polygonRegion(cutCornersPolygon(200, 100)));
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(window.mask().contains(QPoint(0, 99)));
}
