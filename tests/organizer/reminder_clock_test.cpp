// The reminder clock, the pause and the pop-up with its music, in virtual time: each case is
// a run of the main window loaded with the remind-at-login flag at 9:04:58.3 (so the clock
// ticks at .3 of every second) over today's entries of rcb, its script the user's actions at
// given moments and what shows.
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <functional>

#include "organizer/reminder_clock.h"
#include "organizer/reminder_popup.h"
#include "organizer/schedule_page.h"
#include "organizer_fixture.h"
#include "platform/media_player.h"
#include "platform/text_box.h"
#include "shell/main_window.h"

namespace qhtest {
namespace {

// One rcb entry as addEntry takes it. The time is hour and minute with a blank between them and no
// leading zeros: "9 5" is 9:05.
struct Row {
    const char* date;
    const char* time;
    const char* content;
    const char* music;
};

// Declared ahead because the two types need each other: a Scenario's script takes a ReminderRun,
// and ReminderRun has Scenario as its parameter type.
class ReminderRun;

struct Scenario {
    const char* name;
    std::vector<Row> rows;
    bool remindAtLogin;
    std::function<void(ReminderRun&)> script;
};

class ReminderRun : public OrganizerTest, public ::testing::WithParamInterface<Scenario> {
protected:
    // The pop-up is asked for anew on each call, since closing it makes current() null and a later
    // tick may bring another one. A kept pointer could outlive its window.
    organizer::Form6* popup() { return organizer::Form6::current(); }
    QString popupText() { return popup() ? popup()->findChild<QLabel*>(QStringLiteral("Label1"))->text() : QString(); }
    platform::MediaPlayer* player() { return control<platform::MediaPlayer>(QStringLiteral("MM1")); }
    bool musicPlaying() { return player()->isPlaying(); }
    // The pop-up's loop is on: the music plays, or waits for the next tick to start again.
    bool musicLooping() { return popup() && popup()->Timer1()->isEnabled() && player()->isOpen(); }
    bool clockOn() { return main->Timer2()->isEnabled(); }
    organizer::ReminderClock& clock() { return schedule().clock(); }
    void popupButton(const char* name) { popup()->findChild<QAbstractButton*>(QString::fromLatin1(name))->click(); }

    // Runs on in half seconds, the pop-up closed at every step.
    void expectNoPopupUntil(const QString& timeOfDay) {
        // The end lies on the current virtual day. Steps of half a second are shorter than the
        // clock's one-second tick, and min() cuts the last step so that the run stops exactly at
        // the end.
        const QDateTime until(time().now().date(), QTime::fromString(timeOfDay, "H:mm:ss"));
        while (time().now() < until) {
            runTo(std::min(until, time().now().addMSecs(500)));
            ASSERT_EQ(popup(), nullptr) << time().now().toString("H:mm:ss.zzz").toStdString();
        }
    }

    // The schedule page's 保存日程和设置 for an entry today.
    void saveEntry(int hour, int minute, const QString& content) {
        main->navigate(23);
        control<QLineEdit>(QStringLiteral("Text4"))->setText(time().now().date().toString("yyyy-M-d"));
        // The index is the value itself: saveEntry(9, 5, ...) picks index 9 for the hour and 5 for
        // the minute.
        control<QComboBox>(QStringLiteral("Combo3"))->setCurrentIndex(hour);
        control<QComboBox>(QStringLiteral("Combo4"))->setCurrentIndex(minute);
        control<platform::MultiLineTextBox>(QStringLiteral("Text3"))->setText(content);
        press(QStringLiteral("Command28"));
    }

public:
    // The order matters: the time is set before the window's timers start, and the music, entries
    // and flag are in place before Form_Load, which reads the flag and starts the clock by it.
    void run() {
        const Scenario& s = GetParam();
        putBuiltInMusic();
        startTimeAt(QDateTime(QDate(2011, 12, 7), QTime(9, 4, 58, 300)));
        for (const Row& r : s.rows) addEntry(r.date, r.time, r.content, r.music);
        if (s.remindAtLogin) setRemindFlag(true);
        openMainWindow();
        s.script(*this);
    }
    friend struct Scripts;
};

// The scripts, one per case; they reach the run's helpers.
struct Scripts {
    static void showsAtItsMinuteAndLoopsTheMusic(ReminderRun& r) {
        r.runTo("9:04:59.9");
        EXPECT_EQ(r.popup(), nullptr);
        // The first tick within the minute 9:05, two ticks after the load.
        r.runTo("9:05:00.3");
        ASSERT_NE(r.popup(), nullptr);
        EXPECT_EQ(r.popupText(), "开会");
        EXPECT_EQ(r.popup()->windowTitle(), "今日日程");
        EXPECT_TRUE(r.player()->fileName().endsWith("/音乐2.wav"));
        r.runTo("9:05:01.2");
        EXPECT_FALSE(r.musicPlaying()) << "the music begins a second after the pop-up";
        r.runTo("9:05:01.3");
        EXPECT_TRUE(r.musicPlaying());
        EXPECT_EQ(r.player()->length(), 3080);  // 音乐2
        // Playing began at 1.3, so 3000 of the 3080 ms have passed. The tick of 4.3 still finds
        // the music running, which is why the rewind waits for the tick of 5.3.
        r.runTo("9:05:04.3");
        EXPECT_EQ(r.player()->position(), 3000);
        r.runTo("9:05:05.3");  // at its end at 4.38: prev at the tick of 5.3, play at 6.3
        EXPECT_EQ(r.player()->position(), 0);
        EXPECT_FALSE(r.musicPlaying());
        r.runTo("9:05:06.3");
        EXPECT_TRUE(r.musicPlaying());
        r.runTo("9:05:07.3");
        EXPECT_EQ(r.player()->position(), 1000) << "the music plays again from its start";
        EXPECT_EQ(r.clock().todayScheduleChecked(), 1);
    }

    static void acknowledgedKeepsAwayUntilThePauseEnds(ReminderRun& r) {
        r.runTo("9:05:20");
        ASSERT_NE(r.popup(), nullptr);
        EXPECT_TRUE(r.musicLooping());
        r.popupButton("Command1");
        EXPECT_EQ(r.popup(), nullptr);
        EXPECT_FALSE(r.musicPlaying());
        EXPECT_FALSE(r.player()->isOpen());
        EXPECT_FALSE(r.clockOn());
        EXPECT_TRUE(r.clock().Timer3()->isEnabled());
        r.runTo("9:05:59.9");
        EXPECT_FALSE(r.clockOn());
        // The pause began at 9:05:20 and counts whole seconds from there: 39 by 9:05:59.9 and 69
        // by 9:06:29.9. The 70th tick, at 9:06:30, starts the clock again and sets the count back
        // to 0.
        EXPECT_EQ(r.clock().reminderPauseTicks(), 39);
        r.runTo("9:06:29.9");
        EXPECT_FALSE(r.clockOn());
        EXPECT_EQ(r.clock().reminderPauseTicks(), 69);
        r.runTo("9:06:30");
        EXPECT_TRUE(r.clockOn());
        EXPECT_EQ(r.main->Timer2()->interval(), 1000);
        EXPECT_FALSE(r.clock().Timer3()->isEnabled());
        EXPECT_EQ(r.clock().reminderPauseTicks(), 0);
        r.expectNoPopupUntil("9:07:00");
    }

    static void closeBoxBringsItBackWithinItsMinute(ReminderRun& r) {
        r.runTo("9:05:20");
        // Closing the window starts no pause, unlike Command1. The clock runs on, and its tick at
        // 20.3 finds the entry's minute still current.
        r.popup()->close();
        EXPECT_EQ(r.popup(), nullptr);
        EXPECT_FALSE(r.musicPlaying());
        EXPECT_TRUE(r.clockOn());
        r.runTo("9:05:21");
        ASSERT_NE(r.popup(), nullptr) << "back at the next tick";
        EXPECT_EQ(r.popupText(), "开会");
        r.runTo("9:05:22");
        EXPECT_TRUE(r.musicPlaying()) << "its music starts again";
        // The last tick of the minute was at 59.3. The next one comes at 9:06:00.3, when the entry
        // no longer matches, so this time the pop-up stays away.
        r.runTo("9:05:59.5");
        r.popup()->close();
        r.expectNoPopupUntil("9:06:30");
        EXPECT_TRUE(r.clockOn());
    }

    static void stopMusicKeepsThePopUp(ReminderRun& r) {
        r.runTo("9:05:10");
        organizer::Form6* shown = r.popup();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(r.musicLooping());
        r.popupButton("Command2");
        EXPECT_FALSE(r.musicPlaying());
        EXPECT_FALSE(r.player()->isOpen());
        // With its timer off the pop-up cannot start the music again at a later tick.
        EXPECT_FALSE(shown->Timer1()->isEnabled());
        r.runTo("9:05:40");
        // The clock has ticked some thirty times in the same minute, yet it is the same window: a
        // pop-up already shown is not replaced.
        EXPECT_EQ(r.popup(), shown);
        EXPECT_EQ(r.popupText(), "开会");
        EXPECT_FALSE(r.musicPlaying());
        EXPECT_FALSE(r.player()->isOpen());
        EXPECT_TRUE(r.clockOn());
    }

    static void twoEntriesInOneMinuteShowTheFirst(ReminderRun& r) {
        r.runTo("9:05:00.3");
        EXPECT_EQ(r.popupText(), "第一");
        EXPECT_TRUE(r.player()->fileName().endsWith("/音乐1.wav"));
        r.runTo("9:05:10");
        EXPECT_EQ(r.popupText(), "第一");
        // The pause from 9:05:10 outlasts the minute, so the second entry does not get its turn
        // either.
        r.popupButton("Command1");
        r.expectNoPopupUntil("9:06:00");
    }

    static void noEntryTodayStopsTheClock(ReminderRun& r) {
        EXPECT_TRUE(r.clockOn());
        // The first tick looks for an entry of today. The one stored is for tomorrow, so the clock
        // stops itself and the check stays at 0.
        r.runTo("9:04:59.3");
        EXPECT_FALSE(r.clockOn());
        EXPECT_EQ(r.clock().todayScheduleChecked(), 0);
        r.expectNoPopupUntil("9:10:00");
    }

    static void anHourWrittenWithALeadingZeroNeverShows(ReminderRun& r) {
        // The whole minute 9:05 passes: "09 5" does not match the "9 5" that the time is written
        // as. The entry still counts as one of today, so the clock keeps running.
        r.expectNoPopupUntil("9:06:00");
        EXPECT_TRUE(r.clockOn());
        EXPECT_EQ(r.clock().todayScheduleChecked(), 1);
    }

    static void aSaveDuringThePauseIsStoppedByThePauseTick(ReminderRun& r) {
        r.runTo("9:05:10");
        r.popupButton("Command1");
        // The half second matters: the clock started by this save would tick first at 31.5, but
        // the pause ticks on whole seconds and stops it at 31.0.
        r.runTo("9:05:30.5");
        r.saveEntry(9, 5, "再一次");
        EXPECT_TRUE(r.clockOn()) << "the save starts the clock";
        r.runTo("9:05:31");
        EXPECT_FALSE(r.clockOn()) << "the pause tick stops it again";
        r.expectNoPopupUntil("9:06:19.9");
        EXPECT_FALSE(r.clockOn());
        // The save did not lengthen the pause: 70 seconds from 9:05:10 end at 9:06:20.
        r.runTo("9:06:20");
        EXPECT_TRUE(r.clockOn()) << "after the 70th pause tick";
    }

    static void theFirstLookHappensOncePerRunAlsoAcrossMidnight(ReminderRun& r) {
        r.runTo("9:04:59.3");
        // The entry of 8:00 is long past but belongs to today, which is enough for the first look
        // to succeed and the clock to stay on.
        EXPECT_EQ(r.clock().todayScheduleChecked(), 1);
        r.folder.clearTable("rcb");  // today has no entry any more: no second look
        r.runTo("9:05:30");
        EXPECT_TRUE(r.clockOn());
        r.addEntry("2011-12-8", "0 1", "明天的事", "音乐3");
        r.runTo(QDateTime(QDate(2011, 12, 8), QTime(0, 0, 30)));
        EXPECT_TRUE(r.clockOn()) << "past midnight, on a day with no entry yet at its first tick";
        EXPECT_EQ(r.popup(), nullptr);
        // "0 1" is one minute past midnight, and the ticks still fall at .3, so the first one in
        // that minute is at 0:01:00.3.
        r.runTo(QDateTime(QDate(2011, 12, 8), QTime(0, 1, 0, 300)));
        EXPECT_EQ(r.popupText(), "明天的事") << "the new day's date is asked for";
    }

    static void aSaveForTheCurrentMinuteShowsASecondLater(ReminderRun& r) {
        EXPECT_FALSE(r.clockOn());
        r.runTo("9:05:00.1");
        // The clock was off until now, so its ticks count from this save: the first comes at 1.1
        // and not at 1.3.
        r.saveEntry(9, 5, "马上");
        r.runTo("9:05:01");
        EXPECT_EQ(r.popup(), nullptr);
        r.runTo("9:05:01.1");
        EXPECT_EQ(r.popupText(), "马上");
    }

    static void aSaveFromTheQuestionStartsNoClock(ReminderRun& r) {
        r.main->navigate(23);
        r.control<QLineEdit>(QStringLiteral("Text4"))->setText("2011-12-7");
        r.control<QComboBox>(QStringLiteral("Combo3"))->setCurrentIndex(9);
        r.control<QComboBox>(QStringLiteral("Combo4"))->setCurrentIndex(5);
        r.control<platform::MultiLineTextBox>(QStringLiteral("Text3"))->setText("问过了");
        // The answer is set beforehand, as the question comes up while Command26 is being handled.
        // Yes stores the entry, but unlike a save through Command28 it leaves the clock off, so
        // 9:05 passes without a pop-up.
        r.boxes.answer(platform::MsgResult::Yes);
        r.press(QStringLiteral("Command26"));
        ASSERT_EQ(r.folder.rowCount("rcb"), 1u);
        r.expectNoPopupUntil("9:06:00");
        EXPECT_FALSE(r.clockOn());
    }
};

// GoogleTest finds this through the namespace of Scenario and prints the case's name in its
// messages; without it the parameter would be shown as raw bytes.
void PrintTo(const Scenario& s, std::ostream* out) { *out << s.name; }

const Row kMeeting{"2011-12-7", "9 5", "开会", "音乐2"};

// The names become part of the test names, so they have to differ and may hold no blanks or
// punctuation. The two cases without the flag begin with the clock off and let their script store
// the entry.
const Scenario kScenarios[] = {
    {"ShowsAtItsMinuteAndLoopsTheMusic", {kMeeting}, true, Scripts::showsAtItsMinuteAndLoopsTheMusic},
    {"AcknowledgedKeepsAwayUntilThePauseEnds", {kMeeting}, true, Scripts::acknowledgedKeepsAwayUntilThePauseEnds},
    {"CloseBoxBringsItBackWithinItsMinute", {kMeeting}, true, Scripts::closeBoxBringsItBackWithinItsMinute},
    {"StopMusicKeepsThePopUp", {kMeeting}, true, Scripts::stopMusicKeepsThePopUp},
    {"TwoEntriesInOneMinuteShowTheFirst",
     {{"2011-12-7", "9 5", "第一", "音乐1"}, {"2011-12-7", "9 5", "第二", "音乐2"}},
     true,
     Scripts::twoEntriesInOneMinuteShowTheFirst},
    {"NoEntryTodayStopsTheClock", {{"2011-12-8", "9 5", "明天", "音乐1"}}, true, Scripts::noEntryTodayStopsTheClock},
    {"AnHourWrittenWithALeadingZeroNeverShows",
     {{"2011-12-7", "09 5", "零九", "音乐1"}},
     true,
     Scripts::anHourWrittenWithALeadingZeroNeverShows},
    {"ASaveDuringThePauseIsStoppedByThePauseTick",
     {kMeeting},
     true,
     Scripts::aSaveDuringThePauseIsStoppedByThePauseTick},
    {"TheFirstLookHappensOncePerRunAlsoAcrossMidnight",
     {{"2011-12-7", "8 0", "早上的事", "音乐1"}},
     true,
     Scripts::theFirstLookHappensOncePerRunAlsoAcrossMidnight},
    {"ASaveForTheCurrentMinuteShowsASecondLater", {}, false, Scripts::aSaveForTheCurrentMinuteShowsASecondLater},
    {"ASaveFromTheQuestionStartsNoClock", {}, false, Scripts::aSaveFromTheQuestionStartsNoClock},
};

TEST_P(ReminderRun, Script) { run(); }

// Names the cases after their scenarios instead of numbering them, as in
// Reminders/ReminderRun.Script/StopMusicKeepsThePopUp, so a filter still fits when the table is
// reordered.
INSTANTIATE_TEST_SUITE_P(Reminders, ReminderRun, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qhtest
