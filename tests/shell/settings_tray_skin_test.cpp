// The settings page: its layout, the tray option's writes and silences, the skin choice.
#include <QComboBox>
#include <QFile>

#include "platform/twips.h"
#include "settings_fixture.h"
#include "shell/main_window.h"
#include "shell/settings_page.h"
#include "store/paths.h"

namespace qhtest {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class SettingsPageTest : public SettingsTest {
protected:
    // The helpers look the control up anew on each call, so they stay right after a test destroys
    // the window and opens another one.
    QComboBox* combo() { return control<QComboBox>(main.get(), "Combo2"); }
    QWidget* confirm() { return control(main.get(), "Command30"); }
    // Choosing by code does not make QComboBox emit activated, which Qt keeps for a choice made by
    // the user. The signal is therefore emitted by hand after the index is set, so that a slot
    // reading the current index finds the new one.
    void pick(int index) {
        combo()->setCurrentIndex(index);
        emit combo()->activated(index);
    }
    void pressConfirm() { page->Command30_Click(); }
};

TEST_F(SettingsPageTest, BoxesAndControlsStandWhereTheLayoutPutsThem) {
    openSettings();
    struct Placed {
        const char* name;
        const char* container;
        platform::TwipsRect at;
    };
    // Each position is measured from the control's own container, not from the window. Check7 at
    // left 240 in Frame20, itself at left 6000 in Frame16, stands 6240 twips from Frame16's left
    // edge.
    const Placed table[] = {
        {"Frame19", "Frame16", {840, 1080, 4335, 3855}}, {"Check3", "Frame19", {480, 1200, 2055, 255}},
        {"Check4", "Frame19", {480, 1800, 1575, 255}},   {"Option14", "Frame19", {480, 2400, 1455, 255}},
        {"Option16", "Frame19", {480, 3000, 1455, 255}}, {"Frame20", "Frame16", {6000, 1080, 4575, 3855}},
        {"Check7", "Frame20", {240, 600, 1815, 255}},    {"Check10", "Frame20", {240, 1680, 1695, 375}},
        {"Combo2", "Frame20", {2040, 1680, 1575, 300}},  {"Command30", "Frame20", {3720, 1680, 615, 255}},
    };
    for (const auto& row : table) {
        QWidget* w = control(main.get(), row.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget()->objectName(), row.container) << row.name;
        EXPECT_EQ(platform::twipsGeometry(w), row.at) << row.name;
    }
    EXPECT_EQ(main->activeNavCode(), 7);
    EXPECT_TRUE(control(main.get(), "Frame16")->isVisible());
    EXPECT_FALSE(combo()->isVisible());
    EXPECT_FALSE(confirm()->isVisible());
    // isVisibleTo leaves the window's own state out of the answer: Check5 itself, or a parent
    // between it and the window, has to be hidden.
    EXPECT_FALSE(control(main.get(), "Check5")->isVisibleTo(main.get()));
}

TEST_F(SettingsPageTest, TrayOptionRewritesOneRowAndSaysSoUnlessTrueIsStoredAlready) {
    struct Case {
        const char* name;
        std::vector<std::string> stored;  // systuopanb before the load (true ticks Check7 there)
        bool emptiedAfterLoad;
        std::vector<bool> values;  // Check7 set to each in turn
        Rows after;
        int messages;
    };
    // However many rows were stored, one row is left, holding "1" or "0". In the last case the
    // load turns "true" into "1", the untick writes "0" and the second tick writes "1" again, with
    // a message for each of the two changes.
    const Case cases[] = {
        {"tick over an empty table", {}, false, {true}, {{"1"}}, 1},
        {"tick over false", {"false"}, false, {true}, {{"1"}}, 1},
        {"tick over two rows", {"false", "false"}, false, {true}, {{"1"}}, 1},
        {"tick then untick", {}, false, {true, false}, {{"0"}}, 2},
        {"the load ticks from true, silently", {"true"}, false, {}, {{"1"}}, 0},
        {"untick after the load ticked it", {"true"}, false, {false}, {{"0"}}, 1},
        {"untick with no row left", {"true"}, true, {false}, {{"0"}}, 1},
        {"tick again over the true it wrote", {"true"}, false, {false, true}, {{"1"}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The window of the case before has to go before the table is refilled, since it is the
        // load in openSettings that reads the stored rows.
        main.reset();
        clearTable("systuopanb");
        for (const auto& value : c.stored) folder.addRow("systuopanb", {value});
        openSettings();
        if (c.emptiedAfterLoad) clearTable("systuopanb");
        // Messages are counted from here on, so the expected number covers the changes listed in
        // values.
        boxes.clear();
        for (bool value : c.values) tick("Check7", value);
        EXPECT_EQ(rows("systuopanb"), c.after);
        ASSERT_EQ(boxes.count(), c.messages);
        for (const auto& box : boxes.boxes()) {
            EXPECT_EQ(box.text, "设置完毕");
            EXPECT_EQ(box.title, "提示");
            EXPECT_EQ(box.style, 64);
        }
    }
}

TEST_F(SettingsPageTest, AnEmptySkinTableGivesAnEmptyShownList) {
    openSettings();
    tick("Check10", true);
    EXPECT_TRUE(combo()->isVisible());
    EXPECT_EQ(combo()->count(), 0);
    EXPECT_FALSE(confirm()->isVisible());
    EXPECT_EQ(boxes.count(), 0);
}

// Two of the three skins share the name 春. Index 2 is the second of them, yet the bytes expected
// everywhere below are those of the first: the picture is found by the name shown, not by the
// position in the list.
TEST_F(SettingsPageTest, PickingShowsTheFirstSkinOfItsNameAtOnceAndStoresNothing) {
    const QByteArray first = pictureBytes(Qt::red, 64), second = pictureBytes(Qt::blue, 12), other = pictureBytes(Qt::green);
    addNamedPicture("软件皮肤", "春", first);
    addNamedPicture("软件皮肤", "夏", other);
    addNamedPicture("软件皮肤", "春", second);
    openSettings();
    tick("Check10", true);
    ASSERT_EQ(combo()->count(), 3);
    EXPECT_EQ(combo()->itemText(0), "春");
    EXPECT_EQ(combo()->itemText(2), "春");

    pick(2);
    EXPECT_TRUE(confirm()->isVisible());
    EXPECT_EQ(fileBytes(folder.file("pf.jpg")), first);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(page->SkinBytes().data()), int(page->SkinBytes().size())), first);
    // The size is held as a float, which keeps whole numbers exact up to 16777216, so comparing
    // with == is sound for pictures as small as these.
    EXPECT_EQ(page->SkinSize(), float(first.size()));
    const QImage shown = main->grab().toImage();
    EXPECT_EQ(shown.pixelColor(4, 50), QColor(Qt::red)) << "the skin covers the window at once";

    // Leaving for another page and coming back drops the list and the confirm button and stores
    // nothing, while Check10 keeps its tick. Unticking it afterwards still has to empty the list.
    main->navigate(24);
    main->navigate(7);
    EXPECT_TRUE(rows("皮肤选择").empty());
    EXPECT_FALSE(combo()->isVisible());
    EXPECT_FALSE(confirm()->isVisible());
    EXPECT_EQ(control<platform::CheckBox>(main.get(), "Check10")->value(), 1);
    tick("Check10", false);
    EXPECT_EQ(combo()->count(), 0);
}

// Confirming stores name, byte count and picture in one row, then puts the controls back: Check10
// is unticked, the list emptied and hidden, the button hidden. That is why the second round has to
// tick Check10 again before it can pick.
TEST_F(SettingsPageTest, ConfirmStoresTheNameShownWithExactlyThePictureBytes) {
    const QByteArray skin = pictureBytes(Qt::darkCyan, 16);
    addNamedPicture("软件皮肤", "青", skin);
    openSettings();
    tick("Check10", true);
    pick(0);
    pressConfirm();
    const Rows stored = rows("皮肤选择");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][0], "青");
    EXPECT_EQ(stored[0][1], std::to_string(skin.size()));
    // The picture column reads back as upper-case hex, two digits for each byte, so this
    // comparison covers the content as well as the length.
    EXPECT_EQ(stored[0][2], skin.toHex().toUpper().toStdString());
    EXPECT_EQ(control<platform::CheckBox>(main.get(), "Check10")->value(), 0);
    EXPECT_FALSE(combo()->isVisible());
    EXPECT_EQ(combo()->count(), 0);
    EXPECT_FALSE(confirm()->isVisible());
    EXPECT_EQ(boxes.last().text, "设置已保存");
    EXPECT_EQ(boxes.last().title, "提示");

    // A second confirm replaces the row.
    tick("Check10", true);
    pick(0);
    pressConfirm();
    EXPECT_EQ(rows("皮肤选择").size(), 1u);
}

// Unticking hides the list but leaves the confirm button and the previewed bytes in place. A
// confirm in that state still stores a row, with the full picture and an empty name.
TEST_F(SettingsPageTest, ConfirmAfterAnUntickStoresThePreviewedSkinWithoutAName) {
    const QByteArray skin = pictureBytes(Qt::magenta);
    addNamedPicture("软件皮肤", "紫", skin);
    openSettings();
    tick("Check10", true);
    pick(0);
    tick("Check10", false);
    EXPECT_TRUE(confirm()->isVisible());
    EXPECT_FALSE(combo()->isVisible());
    pressConfirm();
    const Rows stored = rows("皮肤选择");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][0], "");
    EXPECT_EQ(stored[0][2], skin.toHex().toUpper().toStdString());
}

TEST_F(SettingsPageTest, TheStoredSkinIsWhatTheNextStartShows) {
    const QByteArray skin = pictureBytes(QColor(10, 200, 30), 20);
    addNamedPicture("软件皮肤", "绿", skin);
    openSettings();
    tick("Check10", true);
    pick(0);
    pressConfirm();
    main.reset();
    // Picking has already written pf.jpg. Unless that file is removed, the check below would pass
    // on the leftover even if the new start wrote nothing.
    QFile::remove(QString::fromStdString(folder.file("pf.jpg")));
    openMainWindow();
    EXPECT_EQ(fileBytes(folder.file("pf.jpg")), skin);
}

}  // namespace
}  // namespace qhtest
