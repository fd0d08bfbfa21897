// The remind-at-login switches: Check1 on the schedule page and Check8 on the settings page
// share one algorithm over txb; the main window's load ticks both for a true flag without a
// message and without writing, and starts the clock.
#include <QFile>

#include "organizer_fixture.h"
#include "platform/controls.h"
#include "shell/main_window.h"

namespace qhtest {
namespace {

class RemindSwitches : public OrganizerTest {
protected:
    platform::CheckBox* box(const char* name) { return control<platform::CheckBox>(QString::fromLatin1(name)); }
    QByteArray fileBytes() {
        QFile file(QString::fromStdString(folder.dataFile().string()));
        file.open(QIODevice::ReadOnly);
        QByteArray bytes = file.readAll();
        bytes[1] = bytes[2] = 0;  // the header guard, written by every load
        return bytes;
    }
};

TEST_F(RemindSwitches, TxbAfterEachClick) {
    struct Click {
        const char* box;
        int check1, check8;  // both boxes after the click
        std::vector<std::string> txb;
        bool message;
    };
    const Click clicks[] = {
        {"Check1", 1, 0, {"1"}, true},   // no row yet
        {"Check8", 1, 1, {"1"}, false},  // true already: nothing stored, nothing shown
        {"Check8", 1, 0, {"0"}, true},
        {"Check1", 0, 0, {"0"}, true},   // false already: stored again, shown again
        {"Check8", 0, 1, {"1"}, true},
        {"Check8", 0, 0, {"0"}, true},
        {"Check1", 1, 0, {"1"}, true},   // false before: stored
    };
    openSchedule();
    for (const Click& c : clicks) {
        SCOPED_TRACE(std::string(c.box) + " -> " + c.txb[0]);
        boxes.clear();
        box(c.box)->click();
        EXPECT_EQ(box("Check1")->value(), c.check1);
        EXPECT_EQ(box("Check8")->value(), c.check8);
        EXPECT_EQ(folder.column("txb", "日程提醒"), c.txb);
        ASSERT_EQ(boxes.count(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(boxes.last().text, "设置完毕！");
            EXPECT_EQ(boxes.last().title, "系统提示");
            EXPECT_EQ(boxes.last().style, 64);
        }
        EXPECT_FALSE(main->Timer2()->isEnabled()) << "the flag acts at the next login";
    }
}

TEST_F(RemindSwitches, TwoRowsBecomeOne) {
    folder.addRow("txb", {"false"});
    folder.addRow("txb", {"true"});
    openSchedule();
    box("Check8")->click();
    EXPECT_EQ(folder.column("txb", "日程提醒"), std::vector<std::string>{"1"});
}

TEST_F(RemindSwitches, LoadWithTheFlagTicksBothSilentlyAndStartsTheClock) {
    setRemindFlag(true);
    const QByteArray before = fileBytes();
    openMainWindow();
    EXPECT_EQ(box("Check1")->value(), 1);
    EXPECT_EQ(box("Check8")->value(), 1);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(fileBytes(), before) << "txb is not written again";
    EXPECT_TRUE(main->Timer2()->isEnabled());
    EXPECT_EQ(main->Timer2()->interval(), 1000);
}

TEST_F(RemindSwitches, LoadWithoutTheFlagLeavesBothUnticked) {
    setRemindFlag(false);
    openMainWindow();
    EXPECT_EQ(box("Check1")->value(), 0);
    EXPECT_EQ(box("Check8")->value(), 0);
    EXPECT_FALSE(main->Timer2()->isEnabled());
}

}  // namespace
}  // namespace qhtest
