// The built-in pictures: their sizes, and their marks where the controls lie over them.
// The rendered pictures are written to <build>/screenshots for a look.
#include <QDir>
#include <gtest/gtest.h>

#include "assets/pictures.h"
#include "platform/fonts.h"
#include "platform/twips.h"

namespace {

QString shotPath(const QString& name) {
    const QString folder = QStringLiteral(QH_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    return folder + "/" + name;
}

QColor at(const QImage& image, const QSize& twips, int x, int y) {
    return image.pixelColor(int(double(x) * image.width() / twips.width()),
                            int(double(y) * image.height() / twips.height()));
}

}  // namespace

TEST(Pictures, SizesFollowTheTwipsAskedFor) {
    platform::installChineseFonts();
    const QSize skinPixels = platform::twipsToPixels(assets::kMainSkinTwips.width(), assets::kMainSkinTwips.height());
    const QImage skin = assets::mainSkin(skinPixels);
    EXPECT_EQ(skin.size(), skinPixels);
    ASSERT_TRUE(skin.save(shotPath("main_skin.png")));
    // Drawn twice as large, the same picture (for a look at the detail).
    ASSERT_TRUE(assets::mainSkin(skinPixels * 2).save(shotPath("main_skin@2x.png")));

    const QImage login = assets::loginPicture(platform::twipsToPixels(5100, 3855));
    EXPECT_EQ(login.size(), platform::twipsToPixels(5100, 3855));
    ASSERT_TRUE(login.save(shotPath("login_picture.png")));

    const QImage desktop = assets::desktopPicture(platform::twipsToPixels(11505, 6180));
    ASSERT_TRUE(desktop.save(shotPath("desktop_picture.png")));

    const QImage icon = assets::appIconImage(128);
    EXPECT_EQ(icon.size(), QSize(128, 128));
    EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0) << "rounded corners are transparent";
    ASSERT_TRUE(icon.save(shotPath("app_icon.png")));
    EXPECT_FALSE(assets::appIcon().isNull());
}

TEST(Pictures, SkinMarksLieUnderTheHotSpots) {
    const QSize tw = assets::kMainSkinTwips;
    const QImage skin = assets::mainSkin(platform::twipsToPixels(tw.width(), tw.height()));
    // The close mark (red) fills Image3's place; just left of it is the title strip's teal.
    const QColor close = at(skin, tw, 11160 + 100, 240 + 60);
    EXPECT_GT(close.red(), close.green() + 60);
    const QColor between = at(skin, tw, 11100, 400);
    EXPECT_GT(between.green(), between.red());
    // The navigation bar behind the labels is light, so black and red text reads on it.
    EXPECT_GT(at(skin, tw, 700, 1267).lightness(), 200);
    // The status strip at Top 7920 is light too.
    EXPECT_GT(at(skin, tw, 6000, 8040).lightness(), 190);
}
