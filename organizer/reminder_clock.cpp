/*
 * Compares the current minute with today's schedule entries and opens the reminder pop-up on a
 * match. Timer2 drives the look and Timer3 the pause after an acknowledgement; the two switch each
 * other on and off. Entries are cached by day and database stamp, so an ordinary tick compares
 * only text in memory.
 */
#include "organizer/reminder_clock.h"

#include <QDateTime>
#include <exception>

#include "platform/timer.h"
#include "shell/clock.h"
#include "shell/main_window.h"
#include "shell/store_failure.h"
#include "store/date_text.h"
#include "store/paths.h"

namespace organizer {

namespace {
// At one tick a second this is 70 seconds, longer than a minute, so the minute just acknowledged
// is over when Timer2 runs again.
constexpr int16_t kPauseTicks = 70;
}

// The result is compared letter for letter with 提醒时间: five past nine is "9 5", and a stored "09
// 05" would not match.
QString timeText(const QDateTime& moment) {
    return QString::number(moment.time().hour()) + QLatin1Char(' ') + QString::number(moment.time().minute());
}

ReminderClock::ReminderClock(shell::Form2& form, QWidget* frame, platform::MediaPlayer* player)
    : timer2_(form.Timer2()), timer3_(new platform::Timer(frame, QStringLiteral("Timer3"))), player_(player) {
    QObject::connect(timer2_, &platform::Timer::Tick, &connections_, [this] { Timer2_Timer(); });
    QObject::connect(timer3_, &platform::Timer::Tick, &connections_, [this] { Timer3_Timer(); });
}

// The pop-up holds a callback into this clock, so it must not outlive it.
ReminderClock::~ReminderClock() { Form6::closeCurrent(); }

const std::vector<ReminderClock::DueEntry>& ReminderClock::todaysEntries(const std::string& day) {
    const std::string connection = store::connectionString();
    // The stamp is taken before the read. A change made during the read then leaves an older stamp
    // behind, and the next tick reads again.
    const store::DatabaseStamp stamp = store::databaseStamp(connection);
    if (haveEntries_ && day == entriesDay_ && stamp == entriesStamp_) return entries_;
    // Cleared first so that an exception halfway through does not leave a partial list marked as
    // valid.
    haveEntries_ = false;
    entries_.clear();
    // Today's date is the program's own text, not the user's.
    data_.setConnectionString(connection);
    data_.setRecordSource("select 提醒时间,提醒音乐,日程内容 from rcb where 日程日期= # " + day + " # ");
    data_.refresh();
    auto& rows = data_.recordset();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        entries_.push_back({QString::fromStdString(rows.text("提醒时间")),
                            {QString::fromStdString(rows.text("提醒音乐")), QString::fromStdString(rows.text("日程内容"))}});
    haveEntries_ = true;
    entriesDay_ = day;
    entriesStamp_ = stamp;
    return entries_;
}

// The count of the first look and the list of the tick come from the same query, so the
// first look reads the table once.
void ReminderClock::Timer2_Timer() {
    const std::vector<DueEntry>* entries = nullptr;
    try {
        entries = &todaysEntries(store::dateText(shell::todayValue()));
    } catch (const std::exception& failure) {
        // Told once: a clock that went on would tell it again every second.
        timer2_->setEnabled(false);
        shell::showStoreFailure(failure, QStringLiteral("查看日程提醒"));
        return;
    }
    // Until a first look has found entries, an empty day switches the timer off. Afterwards the
    // clock keeps ticking through an empty list, for instance after midnight.
    if (todayScheduleChecked_ != 1) {
        if (entries->empty()) {
            timer2_->setEnabled(false);
            return;
        }
        todayScheduleChecked_ = 1;
    }
    const QString now = timeText(shell::currentDateTime());
    // Several entries may share the minute, but showWith does nothing while a pop-up is open, so
    // the first in stored order wins and repeated ticks open no second one.
    for (const DueEntry& due : *entries)
        if (due.time == now) Form6::showWith(due.entry, player_, [this] { acknowledged(); });
}

void ReminderClock::acknowledged() {
    timer2_->setEnabled(false);
    timer3_->start(1000);
}

void ReminderClock::Timer3_Timer() {
    // Repeated at each tick, so the clock stays off during the pause even if Timer2 was enabled
    // elsewhere meanwhile.
    timer2_->setEnabled(false);
    if (++reminderPauseTicks_ >= kPauseTicks) {
        timer2_->setEnabled(true);
        reminderPauseTicks_ = 0;
        timer3_->setEnabled(false);
    }
}

}  // namespace organizer
