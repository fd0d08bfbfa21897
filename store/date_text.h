#pragma once
// Dates as the program shows and compares them: Date text (2011-12-7) and MonthKey (2011-5).
#include <string>

#include "store/jet/value.h"

namespace store {

struct CivilDate {
    int year = 1899, month = 12, day = 30;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// The calendar day of a stored date (the time of day dropped).
CivilDate civilDate(jet::DateTime value);
// Midnight of a calendar day, plus an optional time of day.
jet::DateTime makeDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// Seconds since midnight, rounded to the nearest second.
int secondsOfDay(jet::DateTime value);

std::string dateText(jet::DateTime value);        // 2011-12-7
std::string monthKey(jet::DateTime value);        // 2011-12, 2011-1
std::string previousMonthKey(jet::DateTime value);  // 2010-12 for any day of 2011-1

// The first day of the date's month and the first day of the month after: a record belongs
// to the month when first <= date < next.
struct MonthBounds {
    jet::DateTime first, next;
};
MonthBounds monthBounds(jet::DateTime value);
MonthBounds previousMonthBounds(jet::DateTime value);

jet::DateTime today();  // local calendar day, midnight
jet::DateTime now();    // local time, to the second

}  // namespace store
