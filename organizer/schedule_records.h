#pragma once
// The schedule's records: an entry recorded into rcb, today's entries as the schedule page
// lists them, the remind-at-login flag of txb, and the music file of a music name.
#include <QString>
#include <cstdint>
#include <optional>

#include "store/data_control.h"
#include "store/jet/value.h"

namespace organizer {

struct ScheduleEntry {
    int number = 1;         // 日程号
    QString date;           // the date box's text
    QString hour, minute;   // the boxes' texts, as they stand
    QString content;
    QString music;
};

// The date box's text as a stored date: a date without a time of day, or nothing.
std::optional<jet::DateTime> scheduleDate(const QString& text);

// "提醒日期 … 不是有效的日期 …" for a date box that holds no date.
QString notADateMessage(const QString& text);

// Adds the entry to rcb with 设置日期 := setDate. The date must be a date (scheduleDate);
// throws jet::Error when the store refuses a value, and then nothing is added.
void recordEntry(store::DataControl& data, const ScheduleEntry& entry, jet::DateTime setDate);

// 查看今日日程's lines for the records dated `day`, in stored order; empty when there is none.
QString todaysScheduleLines(store::DataControl& data, jet::DateTime day);

// Whether "select 日程提醒 from txb" gives a first row holding true.
bool remindFlagStored(store::DataControl& data);
// txb holding one row with 日程提醒 := on.
void storeRemindFlag(store::DataControl& data, bool on);

// The music file of a music name: name + ".wav" in the application folder. A name that is
// not a plain file name (a path separator, "." or "..", a control character) names no file:
// empty, and a player given it plays nothing.
QString musicFile(const QString& name);

}  // namespace organizer
