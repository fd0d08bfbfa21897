// The built-in skins a new database offers: real pictures of the main skin's size in
// different colourings, shown by the settings page like any stored skin.
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <set>

#include "assets/builtin_skins.h"
#include "assets/pictures.h"
#include "settings_fixture.h"
#include "shell/main_window.h"

namespace qhtest {
namespace {

class BuiltinSkinsTest : public SettingsTest {};

TEST_F(BuiltinSkinsTest, EverySkinIsAMainSkinSizedPictureOfItsOwnColouring) {
    const auto skins = assets::builtinSkins();
    ASSERT_GE(skins.size(), 3u);
    std::set<std::string> names;
    std::set<QRgb> titleColours;
    for (const auto& skin : skins) {
        names.insert(skin.name);
        // Naming the format makes data of another kind fail to load instead of being recognised.
        const QImage image = QImage::fromData(skin.bytes.data(), int(skin.bytes.size()), "JPG");
        ASSERT_FALSE(image.isNull()) << skin.name;
        EXPECT_EQ(image.size(), QSize(793, 551)) << skin.name;
        // The mask keeps the upper four bits of each colour channel, so 0x3A7FC4 becomes 0x3070C0.
        // Small differences of shade then often fall together, and skins must differ clearly to
        // count as different.
        titleColours.insert(image.pixel(400, 30) & 0xF0F0F0);
    }
    EXPECT_EQ(names.size(), skins.size());
    EXPECT_EQ(titleColours.size(), skins.size());
}

TEST_F(BuiltinSkinsTest, EachCanBePickedOnTheSettingsPage) {
    const auto skins = assets::builtinSkins();
    // Stored before the page opens and in array order, so entry i of the combo box is skins[i].
    for (const auto& skin : skins)
        addNamedPicture("软件皮肤", skin.name, QByteArray(reinterpret_cast<const char*>(skin.bytes.data()), int(skin.bytes.size())));
    openSettings();
    tick("Check10", true);
    auto* combo = control<QComboBox>(main.get(), "Combo2");
    ASSERT_EQ(combo->count(), int(skins.size()));
    const QString out = QStringLiteral(QH_BINARY_DIR "/screenshots/settings");
    // Saving a picture does not create missing folders.
    QDir().mkpath(out);
    for (int i = 0; i < combo->count(); ++i) {
        combo->setCurrentIndex(i);
        // Qt emits activated only for a choice made by the user, so the test emits it after
        // setting the index.
        emit combo->activated(i);
        // The extracted file has the skin's own length, without the zero byte that addNamedPicture
        // puts at the end of the blob.
        EXPECT_EQ(fileBytes(folder.file("pf.jpg")).size(), int(skins[size_t(i)].bytes.size()));
        EXPECT_TRUE(main->grab().save(out + QStringLiteral("/skin-%1.png").arg(i)));
    }
}

}  // namespace
}  // namespace qhtest
