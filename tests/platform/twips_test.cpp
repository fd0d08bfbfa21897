// Twips conversion and placing widgets by twips.
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/twips.h"

using namespace platform;

TEST(Twips, ScreenScaleAndRoundTrips) {
    const double tpp = twipsPerPixelX();
    ASSERT_GT(tpp, 0);
    EXPECT_DOUBLE_EQ(tpp * QWidget().logicalDpiX(), 1440.0);
    // Every whole pixel survives pixels -> twips -> pixels.
    for (int px : {0, 1, 7, 20, 793, 4000}) {
        EXPECT_EQ(twipsToPixelsX(pixelsToTwipsX(px)), px);
        EXPECT_EQ(twipsToPixelsY(pixelsToTwipsY(px)), px);
    }
}

TEST(Twips, NinetySixDpiIsFifteenTwipsPerPixel) {
    if (QWidget().logicalDpiX() != 96) GTEST_SKIP() << "screen is not at 96 dpi";
    EXPECT_EQ(twipsToPixelsX(11895), 793);
    EXPECT_EQ(twipsToPixelsY(8265), 551);
    EXPECT_EQ(twipsToPixelsX(300), 20);
    EXPECT_EQ(twipsToPixelsX(7), 0);   // under half a pixel
    EXPECT_EQ(twipsToPixelsX(8), 1);   // over half a pixel
    EXPECT_EQ(pixelsToTwipsX(20), 300);
}

TEST(Twips, PlaceAndReadBack) {
    QWidget parent;
    QWidget child(&parent);
    placeTwips(&child, 120, 1680, 11655, 6255);
    const TwipsRect back = twipsGeometry(&child);
    // Read back within one pixel of what was asked, and exactly on pixel multiples.
    EXPECT_NEAR(back.left, 120, twipsPerPixelX());
    EXPECT_NEAR(back.top, 1680, twipsPerPixelY());
    EXPECT_NEAR(back.width, 11655, twipsPerPixelX());
    EXPECT_NEAR(back.height, 6255, twipsPerPixelY());
    placeTwips(&child, back);
    EXPECT_EQ(twipsGeometry(&child), back);
}
