/*
 * Sets up the program's process-wide state for a window test and takes it down again. The
 * constructor prepares the clock, the dialogs and the page registry before a window exists;
 * openMainWindow or openSchedule then loads the window over the records a test has stored. Virtual
 * time drives the timers and hands each new moment to the program's clock, so both agree.
 */
#include "organizer_fixture.h"

#include <QApplication>
#include <unistd.h>

#include "assets/reminder_music.h"
#include "dialogs/input_dialogs.h"
#include "organizer/organizer_pages.h"
#include "organizer/reminder_popup.h"
#include "organizer/schedule_page.h"
#include "platform/fonts.h"
#include "platform/instance.h"
#include "shell/clock.h"
#include "shell/frame_page.h"
#include "shell/main_window.h"
#include "shell/page_dialogs.h"
#include "shell/program_end.h"
#include "shell/settings_page.h"
#include "store/connection.h"

namespace qhtest {

OrganizerTest::OrganizerTest() {
    platform::setInstanceKey(QStringLiteral("organizer-tests-%1").arg(getpid()));
    platform::PrevInstance();
    platform::installChineseFonts();
    shell::setProgramEndHandler([] {});
    startTimeAt(QDateTime(QDate(2011, 12, 7), QTime(10, 30)));
    // The calendar takes its today from the program's clock and so follows the virtual date.
    dialogs::setCalendarToday([] { return shell::today(); });
    dialogs::installDialogHooks();
    shell::clearRegisteredPages();
    shell::registerPage(QStringLiteral("Frame16"),
                        [](shell::Form2& form) { return std::make_unique<shell::SettingsPage>(form); });
    organizer::registerOrganizerPages();
}

OrganizerTest::~OrganizerTest() {
    shell::ClosePageDialogs();
    // The window goes before the virtual time its timers tick in, and before the databases are
    // closed.
    main.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    time_.reset();
    store::closeAllDatabases();
    shell::clearRegisteredPages();
    shell::pageDialogHooks() = {};
    shell::setProgramEndHandler({});
    shell::setFixedNow(std::nullopt);
}

void OrganizerTest::startTimeAt(const QDateTime& moment) {
    // The old virtual time must end first; assignment alone would make the new one while the old
    // still lives.
    time_.reset();
    time_ = std::make_unique<platform::ScopedVirtualTime>(moment, [](const QDateTime& now) { shell::setFixedNow(now); });
}

void OrganizerTest::runTo(const QString& timeOfDay) {
    // The time falls on the current virtual day; crossing midnight needs the other overload.
    runTo(QDateTime(shell::today(), QTime::fromString(timeOfDay, timeOfDay.contains('.') ? "H:mm:ss.z" : "H:mm:ss")));
}

void OrganizerTest::runTo(const QDateTime& moment) {
    time_->advanceTo(moment);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

shell::Form2& OrganizerTest::openMainWindow() {
    main = std::make_unique<shell::Form2>();
    EXPECT_TRUE(main->Form_Load());
    return *main;
}

organizer::SchedulePage& OrganizerTest::openSchedule() {
    if (!main) openMainWindow();
    main->navigate(23);
    return schedule();
}

organizer::SchedulePage& OrganizerTest::schedule() {
    return *dynamic_cast<organizer::SchedulePage*>(main->page(QStringLiteral("Frame17")));
}

void OrganizerTest::addEntry(const std::string& date, const std::string& time, const std::string& content,
                             const std::string& music) {
    const std::string number = std::to_string(folder.rowCount("rcb") + 1);
    folder.addRow("rcb", {date, number, date, time, content, music, number});
}

void OrganizerTest::putBuiltInMusic() { assets::writeMissingMusicFiles(folder.path().string()); }

void OrganizerTest::setRemindFlag(bool on) {
    // Emptying the table first leaves exactly one flag row.
    folder.clearTable("txb");
    folder.addRow("txb", {on ? "true" : "false"});
}

}  // namespace qhtest
