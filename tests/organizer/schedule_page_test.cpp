// The schedule page: its controls, the lists, the two ways of saving an entry with the
// record they leave in rcb, today's list, the entry check, the content box's counter, the
// entry states, the music audition and the calendar on the date box.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "dialogs/calendar_form.h"
#include "dialogs/input_dialogs.h"
#include "dialogs/input_targets.h"
#include "organizer/schedule_page.h"
#include "organizer_fixture.h"
#include "platform/controls.h"
#include "platform/media_player.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "shell/main_window.h"
#include "support/peer_readers.h"

namespace qhtest {
namespace {

using platform::MsgResult;

// Each helper looks its control up by object name when called, so no pointer is kept across a
// reopening. Expected dates rest on the fixture's clock, which stands at 2011-12-7 10:30:00 when a
// test begins, as the first saved record shows.
class SchedulePageTest : public OrganizerTest {
protected:
    QComboBox* list(const char* name) { return control<QComboBox>(QString::fromLatin1(name)); }
    platform::MultiLineTextBox* content() { return control<platform::MultiLineTextBox>(QStringLiteral("Text3")); }
    QLineEdit* dateBox() { return control<QLineEdit>(QStringLiteral("Text4")); }
    QString label(const char* name) { return control<QLabel>(QString::fromLatin1(name))->text(); }
    bool saveEnabled() { return control<QWidget>(QStringLiteral("Command28"))->isEnabled(); }
    platform::MediaPlayer* player() { return control<platform::MediaPlayer>(QStringLiteral("MM1")); }

    // The reminder settings as a user gives them: date typed, hour, minute and music picked.
    void settle(const QString& date, int hour, int minute, const QString& music = QStringLiteral("音乐1")) {
        dateBox()->setText(date);
        // The lists count from 0, so an index equals the number shown: index 9 reads "9".
        list("Combo3")->setCurrentIndex(hour);
        list("Combo4")->setCurrentIndex(minute);
        list("Combo1")->setCurrentText(music);
    }
    // Sets the text without key events, so it does not exercise the counter as typing does; the
    // counter's test sends real keys.
    void write(const QString& text) { content()->setText(text); }
    // Texts come in the order the boxes were shown, earlier ones included, so a test clears boxes
    // before a press whose full list it compares.
    QStringList boxTexts() const {
        QStringList texts;
        for (const auto& box : boxes.boxes()) texts << box.text;
        return texts;
    }
};

// The rectangle is left, top, width and height in twips, relative to the container. A null caption
// skips the comparison, while "" demands an empty one.
struct Placed {
    const char* name;
    const char* container;
    platform::TwipsRect at;
    const char* caption;  // a label's, button's or box's caption; null for none
};

TEST_F(SchedulePageTest, FirstOpeningPlacesEveryControlAndFillsTheLists) {
    openSchedule();
    const Placed controls[] = {
        {"Label3", "Frame17", {4080, 360, 2175, 375}, "日程安排1"},
        {"Check1", "Frame17", {8160, 240, 1815, 255}, "登陆定时提醒日程"},
        {"Text3", "Frame17", {120, 720, 9735, 3735}, nullptr},
        {"Command26", "Frame17", {10200, 840, 1215, 375}, "添加新日程"},
        {"Command27", "Frame17", {10200, 1560, 1215, 375}, "查看今日日程"},
        {"Command28", "Frame17", {9960, 5520, 1455, 375}, "保存日程和设置"},
        {"MM1", "Frame17", {10080, 2520, 3540, 330}, nullptr},
        {"Frame18", "Frame17", {120, 4680, 9735, 1215}, "提醒设置"},
        {"Label9", "Frame18", {120, 360, 975, 255}, "日期设置："},
        {"Text4", "Frame18", {1080, 240, 1815, 375}, ""},
        {"Label18", "Frame18", {3120, 360, 975, 255}, "时间设置："},
        {"Combo3", "Frame18", {4200, 240, 615, 300}, "0"},
        {"Label19", "Frame18", {5040, 360, 255, 255}, "时"},
        {"Combo4", "Frame18", {5400, 240, 615, 300}, "0"},
        {"Label45", "Frame18", {6120, 360, 255, 255}, "分"},
        {"Label46", "Frame18", {6600, 360, 615, 255}, "音乐："},
        {"Combo1", "Frame18", {7320, 240, 1215, 300}, "音乐1"},
        {"Command29", "Frame18", {8640, 240, 855, 255}, "确定音乐"},
        {"Label22", "Frame18", {120, 720, 7575, 375}, ""},
    };
    for (const Placed& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* widget = control(QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr);
        // Positions are relative to the parent, so the rectangle below means something just when
        // the parent is right.
        EXPECT_EQ(widget->parentWidget()->objectName(), c.container);
        // At 96 dpi a pixel is 15 twips: Label3's {4080, 360, 2175, 375} becomes 272, 24 with a
        // size of 145 by 25.
        EXPECT_EQ(widget->geometry(), platform::twipsToPixels(c.at.left, c.at.top, c.at.width, c.at.height));
        if (!c.caption) continue;
        QString shown;
        // These classes do not derive from one another, so at most one cast succeeds and their
        // order is free. A control of another kind leaves shown empty and fails against a caption
        // that has text.
        if (auto* l = qobject_cast<QLabel*>(widget)) shown = l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(widget)) shown = b->text();
        if (auto* g = qobject_cast<QGroupBox*>(widget)) shown = g->title();
        if (auto* e = qobject_cast<QLineEdit*>(widget)) shown = e->text();
        if (auto* x = qobject_cast<QComboBox*>(widget)) shown = x->currentText();
        EXPECT_EQ(shown, c.caption);
    }
    EXPECT_EQ(control(QStringLiteral("Frame17"))->geometry(), platform::twipsToPixels(120, 1680, 11655, 6015));
    // The player is placed like the other controls but stays hidden.
    EXPECT_FALSE(player()->isVisible());
    EXPECT_TRUE(saveEnabled());
    EXPECT_EQ(list("Combo1")->count(), 5);
    EXPECT_EQ(list("Combo1")->itemText(4), "音乐5");
    EXPECT_EQ(list("Combo3")->count(), 24);
    // The items carry no leading zero; the saved records keep that form, as in "9 5".
    EXPECT_EQ(list("Combo3")->itemText(9), "9");
    EXPECT_EQ(list("Combo4")->count(), 60);
    EXPECT_EQ(list("Combo4")->itemText(5), "5");
}

TEST_F(SchedulePageTest, ReopeningKeepsTheListsTheStateAndTheSettingsButResetsTheEntry) {
    openSchedule();
    settle("2011-12-8", 9, 5, "音乐3");
    write("开会");
    press("Command28");
    main->navigate(24);
    openSchedule();
    EXPECT_EQ(list("Combo1")->count(), 5);
    EXPECT_EQ(list("Combo3")->count(), 24);
    EXPECT_EQ(list("Combo4")->count(), 60);
    // Reopening puts the first label back, yet the page still counts on from the saved entry: the
    // next Command26 gives 日程2.
    EXPECT_EQ(label("Label3"), "日程安排1");
    EXPECT_EQ(content()->text(), "");
    EXPECT_EQ(dateBox()->text(), "2011-12-8");
    EXPECT_EQ(list("Combo3")->currentText(), "9");
    EXPECT_EQ(list("Combo1")->currentText(), "音乐3");
    EXPECT_FALSE(saveEnabled()) << "the saved state survives the reopening";
    // The entry counts as saved, so this press goes straight to the next one and no answer is
    // queued for a question.
    press("Command26");
    EXPECT_EQ(label("Label3"), "日程2");
    EXPECT_TRUE(saveEnabled());
}

TEST_F(SchedulePageTest, BothWaysOfSavingRecordEveryField) {
    openSchedule();
    // Puts 1 into txb first, so the 0 expected after the save proves that the save wrote Check1's
    // state.
    setRemindFlag(true);  // the settings page's switch stored true meanwhile

    settle("2011-12-8", 9, 5, "音乐2");
    write("给妈妈打电话");
    press("Command28");
    EXPECT_EQ(boxTexts(), QStringList{"保存成功！"});
    EXPECT_EQ(boxes.last().title, "保存提示");
    EXPECT_FALSE(saveEnabled());
    // Saving with Command28 also starts Timer2 at one tick a second; saving from the question does
    // not, as SavingFromTheQuestionStartsNoClock checks.
    EXPECT_TRUE(main->Timer2()->isEnabled());
    EXPECT_EQ(main->Timer2()->interval(), 1000);
    EXPECT_EQ(folder.column("txb", "日程提醒"), std::vector<std::string>{"0"}) << "Check1 is unticked";

    press("Command26");  // entry 2: the settings stay
    EXPECT_EQ(label("Label3"), "日程2");
    EXPECT_EQ(content()->text(), "");
    EXPECT_EQ(dateBox()->text(), "2011-12-8");
    EXPECT_TRUE(saveEnabled());
    list("Combo3")->setCurrentIndex(12);
    list("Combo4")->setCurrentIndex(30);
    write("取快递");
    boxes.clear();
    // The answer is queued before the press, because the question opens and closes inside it.
    boxes.answer(MsgResult::Yes);
    press("Command26");
    EXPECT_EQ(boxTexts(), (QStringList{"是否保存当前安排", "当前记录以保存！"}));
    EXPECT_EQ(boxes.boxes()[0].style, 36);
    EXPECT_EQ(boxes.boxes()[0].title, "提醒");
    EXPECT_EQ(content()->text(), "取快递") << "the content stays shown";
    EXPECT_EQ(label("Label3"), "日程2");
    EXPECT_FALSE(saveEnabled());

    // The two ways differ in the first field: Command28 stores date and time, the question the
    // date alone. Hour and minute share one field, parted by a space, so 9:05 is kept as "9 5".
    const std::vector<std::vector<std::string>> expected = {
        {"2011-12-7 10:30:00", "1", "2011-12-8", "9 5", "给妈妈打电话", "音乐2", "2"},
        {"2011-12-7", "2", "2011-12-8", "12 30", "取快递", "音乐2", "3"},
    };
    EXPECT_EQ(folder.records("rcb"), expected);
    EXPECT_EQ(folder.column("txb", "日程提醒"), std::vector<std::string>{"0"}) << "the question leaves txb alone";
    // The export writes dates in full, so the second record's bare saving date appears as
    // midnight, 00:00:00.
    const std::string exported = mdbExport(folder.dataFile(), "rcb");
    EXPECT_NE(exported.find("\"2011-12-07 10:30:00\",1,\"2011-12-08 00:00:00\",\"9 5\",\"给妈妈打电话\",\"音乐2\",2\n"
                             "\"2011-12-07 00:00:00\",2,\"2011-12-08 00:00:00\",\"12 30\",\"取快递\",\"音乐2\",3\n"),
              std::string::npos)
        << exported;

    // The Yes already saved entry 2, so this press moves on to 日程3 although the old content is
    // still shown.
    press("Command26");
    EXPECT_EQ(label("Label3"), "日程3");
}

TEST_F(SchedulePageTest, SavingFromTheQuestionStartsNoClock) {
    openSchedule();
    // The reminder is due today, one minute after the fixture's 10:30, and still Timer2 must stay
    // off.
    settle("2011-12-7", 10, 31);
    write("午饭");
    boxes.answer(MsgResult::Yes);
    press("Command26");
    EXPECT_EQ(folder.rowCount("rcb"), 1u);
    EXPECT_FALSE(main->Timer2()->isEnabled());
}

TEST_F(SchedulePageTest, AddNewEntryWithoutSaving) {
    openSchedule();
    // With no content there is nothing to save, so the press gives a hint in place of the
    // question.
    press("Command26");
    EXPECT_EQ(boxTexts(), QStringList{"当前您可以在左侧添加新的日程安排！"});
    EXPECT_EQ(boxes.last().title, "操作提示");
    settle("2011-12-8", 9, 5);
    write("不存");
    // No drops the text but not the entry: the label keeps its number, since nothing was recorded
    // under it.
    boxes.answer(MsgResult::No);
    press("Command26");
    EXPECT_EQ(content()->text(), "");
    EXPECT_EQ(label("Label3"), "日程安排1");
    EXPECT_TRUE(saveEnabled());
    EXPECT_EQ(folder.rowCount("rcb"), 0u);
}

// A date box that holds no date gets its own message; a time of day is no reminder date.
TEST_F(SchedulePageTest, TheEntryCheckRecordsNothing) {
    struct Case {
        const char* content;
        const char* date;
        const char* message;
    };
    const Case cases[] = {
        {"", "2011-12-8", "日程安排和提醒日期不能为空，请输入提醒内容！"},
        {"开会", "", "日程安排和提醒日期不能为空，请输入提醒内容！"},
        {"开会", "明天",
         "提醒日期“明天”不是有效的日期，日期请写成 2011-12-7 的样子，或点击日期框在日历中双击选择。"},
        {"开会", "2011-13-5",
         "提醒日期“2011-13-5”不是有效的日期，日期请写成 2011-12-7 的样子，或点击日期框在日历中双击选择。"},
        {"开会", "2011-12-8 9:00",
         "提醒日期“2011-12-8 9:00”不是有效的日期，日期请写成 2011-12-7 的样子，或点击日期框在日历中双击选择。"},
    };
    openSchedule();
    setRemindFlag(true);
    for (const Case& c : cases) {
        // Each case goes through both ways of saving, as both must run the same check.
        for (const char* button : {"Command28", "Command26"}) {
            SCOPED_TRACE(std::string(c.date) + " " + button);
            settle(QString::fromUtf8(c.date), 9, 5);
            write(QString::fromUtf8(c.content));
            boxes.clear();
            // Answers the question Command26 asks first. The check's message follows it, which is
            // why the expectations look at the last box.
            boxes.answer(MsgResult::Yes);
            press(QString::fromLatin1(button));
            // Empty content under Command26 counts as nothing entered, so the hint appears and the
            // check is not reached.
            if (QString::fromLatin1(button) == "Command26" && !*c.content) {
                EXPECT_EQ(boxTexts(), QStringList{"当前您可以在左侧添加新的日程安排！"});
                continue;
            }
            EXPECT_EQ(boxTexts().last(), QString::fromUtf8(c.message));
            EXPECT_EQ(boxes.last().title, "提示");
            EXPECT_EQ(boxes.last().style, 64);
            EXPECT_EQ(folder.rowCount("rcb"), 0u);
            EXPECT_FALSE(main->Timer2()->isEnabled());
            // The 1 stored before the loop must survive: a refused entry may not overwrite it with
            // the unticked Check1's 0.
            EXPECT_EQ(folder.column("txb", "日程提醒"), std::vector<std::string>{"1"});
            EXPECT_TRUE(saveEnabled());
        }
    }
}

// An hour typed longer than its field can hold: the store refuses the record, and the entry
// stays unsaved with nothing started or stored.
TEST_F(SchedulePageTest, ARecordTheStoreRefusesLeavesTheEntryUnsaved) {
    openSchedule();
    settle("2011-12-8", 9, 5);
    // Text typed into the box bypasses the list's 24 hours. The date is valid, so the entry check
    // passes and the refusal comes from the store.
    list("Combo3")->setEditText(QString(60, QLatin1Char('9')));
    write("开会");
    press("Command28");
    // A single box means that no success message was shown besides the failure.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "系统提示");
    EXPECT_TRUE(boxes.last().text.startsWith("保存日程没有完成")) << boxes.last().text.toStdString();
    EXPECT_EQ(folder.rowCount("rcb"), 0u);
    // The remind flag is not stored either, so a failed save leaves no half of its work behind.
    EXPECT_EQ(folder.rowCount("txb"), 0u);
    EXPECT_FALSE(main->Timer2()->isEnabled());
    EXPECT_TRUE(saveEnabled());
    EXPECT_EQ(schedule().scheduleSaved(), 0);
}

TEST_F(SchedulePageTest, TodaysListShowsBothKindsOfSavingDateAndDisablesTheSave) {
    // The list goes by the third field, the reminder date: two rows fall on 2011-12-7 and the one
    // for 2011-12-8 is left out. None of the three was saved today, so a list going by the saving
    // date would come out empty.
    folder.addRow("rcb", {"2011-12-6 18:05:09", "1", "2011-12-7", "9 5", "开会", "音乐1", "2"});
    folder.addRow("rcb", {"2011-12-6", "1", "2011-12-8", "9 5", "明天的事", "音乐1", "3"});
    folder.addRow("rcb", {"2011-12-5", "2", "2011-12-7", "14 30", "取快递", "音乐2", "4"});
    openSchedule();
    press("Command27");
    // Stored fields go into the text as they are: "9 5" is not split, and the saving date shows a
    // time of day just where one was stored. Each line ends in \r\n, the last one too.
    EXPECT_EQ(content()->text(),
              "日程 1：开会  提醒时间：2011-12-7日9 5分，设置日期为：2011-12-6 18:05:09\r\n"
              "日程 2：取快递  提醒时间：2011-12-7日14 30分，设置日期为：2011-12-5\r\n");
    EXPECT_FALSE(saveEnabled());
    // Showing the list marks the entry as saved. The listing in the content box therefore cannot
    // be stored as an entry, and the next Command26 asks nothing and empties the box.
    EXPECT_EQ(schedule().scheduleSaved(), 1);
    press("Command26");
    EXPECT_EQ(label("Label3"), "日程2");
    EXPECT_EQ(content()->text(), "");
}

TEST_F(SchedulePageTest, TodaysListWithNoEntryToday) {
    addEntry("2011-12-8", "9 5", "明天的事");
    openSchedule();
    press("Command27");
    // The notice goes into the content box and not into a message box, so the save must be
    // disabled here as well, or the notice could be stored as an entry.
    EXPECT_EQ(content()->text(), "您还未添加今日日程！");
    EXPECT_FALSE(saveEnabled());
    EXPECT_TRUE(boxes.boxes().empty());
}

// The counter counts the key about to land; the 50th character empties the box and starts it.
TEST_F(SchedulePageTest, ContentCounterAndTheFiftiethCharacter) {
    struct Case {
        QString before;
        int key;  // Qt key; Backspace or a letter
        QString counter;
        QString after;
        bool message;
    };
    const QString fortyNine(49, QLatin1Char('a'));
    // With 49 characters a letter makes 50: the message comes, the box is emptied and the letter
    // lands alone, so the counter reads 1. Only the exact 50 does this; 60 and a letter give 61
    // without a message. Outer spaces are not counted: "  ab  " counts as 2, and Backspace makes
    // it 1 although five characters remain. Backspace in an empty box stays at 0.
    const std::vector<Case> cases = {
        {"", Qt::Key_X, "当前字数1", "x", false},
        {"日程", Qt::Key_X, "当前字数3", "日程x", false},
        {QString(48, 'a'), Qt::Key_X, "当前字数49", QString(48, 'a') + "x", false},
        {fortyNine, Qt::Key_X, "当前字数1", "x", true},
        {fortyNine, Qt::Key_Backspace, "当前字数48", QString(48, 'a'), false},
        {QString(60, 'a'), Qt::Key_X, "当前字数61", QString(60, 'a') + "x", false},
        {"", Qt::Key_Backspace, "当前字数0", "", false},
        {"  ab  ", Qt::Key_Backspace, "当前字数1", "  ab ", false},
    };
    openSchedule();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.toStdString() + " " + std::to_string(c.key));
        write(c.before);
        // The key must act at the end of the text; with the cursor at the start, Backspace would
        // delete nothing.
        content()->moveCursor(QTextCursor::End);
        boxes.clear();
        QTest::keyClick(content(), Qt::Key(c.key));
        EXPECT_EQ(label("Label3"), c.counter);
        EXPECT_EQ(content()->text(), c.after);
        EXPECT_EQ(boxes.count(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(boxes.last().text, "日程提醒内容不能超过50字,请重新设置内容。");
            EXPECT_EQ(boxes.last().title, "系统提示");
        }
    }
}

TEST_F(SchedulePageTest, PickingAMusicAuditionsItAndConfirmingStopsIt) {
    putBuiltInMusic();
    openSchedule();
    list("Combo1")->setCurrentIndex(2);
    // Qt emits activated for a user's choice, not for setCurrentIndex, so the test emits it to
    // stand for the pick.
    emit list("Combo1")->activated(2);
    EXPECT_TRUE(player()->fileName().endsWith("/音乐3.wav"));
    EXPECT_TRUE(player()->isOpen());
    // One second on from 10:30:00, which gives the position of 1000 ms below.
    runTo("10:30:01");
    EXPECT_TRUE(player()->isPlaying());
    EXPECT_EQ(player()->position(), 1000);

    settle("2011-12-8", 9, 5, "音乐3");
    press("Command29");
    EXPECT_EQ(label("Label22"), "设置为：2011-12-8日9时 5分，提醒音乐为：音乐3");
    EXPECT_FALSE(player()->isPlaying());
    runTo("10:30:02");
    // Another second has passed and the position has not moved, so the music really stopped.
    EXPECT_EQ(player()->position(), 1000);
}

// A music name is a file name in the application folder, nothing else: a path in it plays
// nothing, even where the file it leads to exists.
TEST_F(SchedulePageTest, AMusicNameThatNamesNoFilePlaysNothing) {
    putBuiltInMusic();
    std::filesystem::create_directory(folder.path() / "sub");
    // A real copy in sub makes "sub/音乐1" lead to an existing file, so the closed player shows that
    // the path was refused and not merely missing.
    std::filesystem::copy_file(folder.path() / "音乐1.wav", folder.path() / "sub" / "音乐1.wav");
    openSchedule();
    for (const char* name : {"音乐9", "sub/音乐1", "sub\\..\\音乐1", "../音乐1", ".."}) {
        SCOPED_TRACE(name);
        list("Combo1")->setEditText(QString::fromUtf8(name));
        // Index 0 is 音乐1, whose file exists. The player staying closed shows that the page goes by
        // the text in the box and not by the index.
        emit list("Combo1")->activated(0);
        EXPECT_FALSE(player()->isOpen());
        EXPECT_TRUE(boxes.boxes().empty());
    }
}

TEST_F(SchedulePageTest, TheDateBoxTakesThePickOfTheCalendar) {
    openSchedule();
    clickAtTwips(dateBox(), 100, 100);
    ASSERT_NE(dialogs::calendarForm(), nullptr);
    // The click sets the target before a day is picked; under 6 the pick lands in this date box.
    EXPECT_EQ(dialogs::DatePickTarget, 6);
    // Cells count from 0 with Sunday first: 1 December 2011 is a Thursday, cell 4, so the 7th is
    // cell 4 + 6 = 10.
    QTest::mouseDClick(dialogs::calendarForm()->dayCell(10), Qt::LeftButton);  // 2011-12-7
    EXPECT_EQ(dateBox()->text(), "2011-12-7");
    // The double click also closes the calendar, after which calendarForm() gives null.
    EXPECT_EQ(dialogs::calendarForm(), nullptr);
}

}  // namespace
}  // namespace qhtest
