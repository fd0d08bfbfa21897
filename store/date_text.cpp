#include "store/date_text.h"

#include <ctime>

#include "store/jet/value_text.h"

namespace store {

namespace {

// Calendar day of a count of days from 1970-01-01 (H. Hinnant's algorithm).
CivilDate civilFromDays(int64_t z) {
    // Moves day 0 to 0000-03-01, so that years start in March and the leap day falls at the end of
    // a year. For 1970-01-01, z is 0 and becomes 719468, which gives era 4, yoe 369, doy 306 and
    // mp 10, hence day 1, month 1 and year 369 + 1600 + 1.
    z += 719468;
    // Division truncates toward zero, so a negative z is shifted first to get the floor.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

constexpr int64_t kOleEpoch = -25569;  // 1899-12-30, counted from 1970-01-01

// Decimal digits of a year or month, written backwards from `end`.
char* digitsBefore(char* end, int value) {
    unsigned v = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        *--end = char('0' + v % 10);
        v /= 10;
    } while (v);
    if (value < 0) *--end = '-';
    return end;
}

// Month keys are made for every record of a side: put together without streams.
std::string keyOf(int year, int month) {
    char buf[32];
    char* const end = buf + sizeof buf;
    char* p = digitsBefore(end, month);
    *--p = '-';
    p = digitsBefore(p, year);
    return std::string(p, end);
}

}  // namespace

CivilDate civilDate(jet::DateTime value) { return civilFromDays(jet::dayAndSecond(value).day + kOleEpoch); }

jet::DateTime makeDate(int year, int month, int day, int hour, int minute, int second) {
    // The jet:: prefix is needed: without it the function would call itself.
    return jet::makeDate(year, month, day, hour, minute, second);
}

int secondsOfDay(jet::DateTime value) { return jet::dayAndSecond(value).second; }

std::string dateText(jet::DateTime value) {
    const CivilDate date = civilDate(value);
    return keyOf(date.year, date.month) + "-" + std::to_string(date.day);
}

std::string monthKey(jet::DateTime value) {
    const CivilDate date = civilDate(value);
    return keyOf(date.year, date.month);
}

std::string previousMonthKey(jet::DateTime value) {
    const CivilDate date = civilDate(value);
    return date.month == 1 ? keyOf(date.year - 1, 12) : keyOf(date.year, date.month - 1);
}

MonthBounds monthBounds(jet::DateTime value) {
    const CivilDate date = civilDate(value);
    const bool december = date.month == 12;
    return {makeDate(date.year, date.month, 1),
            makeDate(december ? date.year + 1 : date.year, december ? 1 : date.month + 1, 1)};
}

// Its next equals the first of monthBounds, so the two ranges meet without a gap or overlap. Any
// day of 2011-1 gives 2010-12-1 and 2011-1-1.
MonthBounds previousMonthBounds(jet::DateTime value) {
    const CivilDate date = civilDate(value);
    const bool january = date.month == 1;
    return {makeDate(january ? date.year - 1 : date.year, january ? 12 : date.month - 1, 1),
            makeDate(date.year, date.month, 1)};
}

namespace {
std::tm localNow() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}
}  // namespace

jet::DateTime today() {
    const std::tm t = localNow();
    return makeDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

jet::DateTime now() {
    const std::tm t = localNow();
    return makeDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

}  // namespace store
