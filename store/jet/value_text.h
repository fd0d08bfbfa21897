#pragma once
// Values as text, the one home of the form jettool export prints and append reads: dates as
// Date text ("2011-12-7", plus " H:MM:SS" when there is a time of day), numbers in their
// shortest exact decimal text, Yes/No as 1/0, binary as upper-case hex, GUIDs in braces.
#include <cmath>
#include <string>
#include <string_view>

#include "store/jet/database.h"

namespace jet {

std::string formatValue(const Value& value);  // Null: ""
std::string formatDate(DateTime date);

// Text to a value of the column's kind; Error(Conversion) when it is not one. Empty text is
// Null, except for Text and Memo columns, where it is the empty string.
Value parseValue(std::string_view text, const Column& column);

// An OLE Automation date from its parts (proleptic Gregorian calendar).
DateTime makeDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// The moment a date stands for, in days counted straight on from 1899-12-30 00:00. Before
// that day Jet counts the day backwards but the time of day forwards: -1.25 is 1899-12-29
// 06:00, the moment -0.75. Dates compare by their moments.
inline double dateMoment(DateTime date) { return date.days >= 0 ? date.days : 2 * std::trunc(date.days) - date.days; }

// The day (counted from 1899-12-30) and the second of that day of a date's moment rounded to
// the nearest second: 1899-12-29 23:59:59.99 is 1899-12-30 00:00:00. Not a finite date: 0, 0.
struct DayAndSecond {
    int64_t day = 0;
    int second = 0;
};
DayAndSecond dayAndSecond(DateTime date);

}  // namespace jet
