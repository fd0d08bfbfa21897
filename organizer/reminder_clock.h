#pragma once
// The reminder clock: Timer2 of the main window looks every second for today's entries of
// rcb whose 提醒时间 is the current hour and minute and shows the pop-up Form6 for the first
// one; after 知道了, the pause timer Timer3 keeps the clock off for 70 ticks. Both read the
// moment from the program's clock (shell/clock.h).
//
// Today's entries are read from the file once and kept while the day and the file stay the
// same, so a tick over a large table costs no scan.
#include <QObject>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "organizer/reminder_popup.h"
#include "store/data_control.h"
#include "store/database_stamp.h"

class QDateTime;

namespace platform {
class MediaPlayer;
class Timer;
}  // namespace platform

namespace shell {
class Form2;
}

namespace organizer {

// The time text of a moment: hour, one blank, minute, without leading zeros ("9 5").
QString timeText(const QDateTime& moment);

class ReminderClock {
public:
    // Timer3 is made on `frame` (Frame17); Timer2 is the main window's.
    ReminderClock(shell::Form2& form, QWidget* frame, platform::MediaPlayer* player);
    ~ReminderClock();

    void Timer2_Timer();
    void Timer3_Timer();

    platform::Timer* Timer2() const { return timer2_; }
    platform::Timer* Timer3() const { return timer3_; }
    int16_t todayScheduleChecked() const { return todayScheduleChecked_; }
    int16_t reminderPauseTicks() const { return reminderPauseTicks_; }

private:
    struct DueEntry {
        QString time;
        ReminderEntry entry;
    };
    // Today's entries in stored order, read again only when the day or the file changed.
    const std::vector<DueEntry>& todaysEntries(const std::string& day);
    void acknowledged();

    platform::Timer* timer2_;
    platform::Timer* timer3_;
    platform::MediaPlayer* player_;
    store::DataControl data_;
    QObject connections_;  // the timers' ticks reach this clock while it lives

    int16_t todayScheduleChecked_ = 0;
    int16_t reminderPauseTicks_ = 0;

    bool haveEntries_ = false;
    std::string entriesDay_;
    store::DatabaseStamp entriesStamp_;
    std::vector<DueEntry> entries_;
};

}  // namespace organizer
