// The faces the windows name resolve to Simplified Chinese Noto CJK faces.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

#include "platform/fonts.h"

// Asks Qt which family each font request really resolves to once installChineseFonts has run, so a
// missing substitution shows as a wrong family; without the serif family in the font database the
// test is skipped.
TEST(Fonts, SongTiAndTheApplicationFontResolveToChineseFaces) {
    if (!QFontDatabase::families().contains(platform::kSerifFamily)) GTEST_SKIP() << "fonts-noto-cjk not installed";
    platform::installChineseFonts();
    for (const char* name : {"宋体", "SimSun"})
        EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(name), 12)).family(), platform::kSerifFamily) << name;
    EXPECT_EQ(QFontInfo(platform::songTi(10.5, true)).family(), platform::kSerifFamily);
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), platform::kSansFamily);
}
