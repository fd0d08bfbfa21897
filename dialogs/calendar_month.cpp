/*
 * Works out a month's cell layout by integer arithmetic on the weekday of its day 1. QDate
 * supplies that weekday once, in containing; next and previous then derive it from month lengths,
 * so it must stay in 1..7 or cells would index wrongly. dateOf reads a cell relative to the month
 * it is called on, so the cell must come from that same month.
 */
#include "dialogs/calendar_month.h"

namespace dialogs {
namespace {

// C++ % keeps the sign of the dividend, hence the added 7: -3 gives 4, so stepping backwards still
// lands in 0..6.
int mod7(int v) { return ((v % 7) + 7) % 7; }

struct YearMonth {
    int year;
    int month;
};

YearMonth monthBefore(int year, int month) {
    return month == 1 ? YearMonth{year - 1, 12} : YearMonth{year, month - 1};
}

YearMonth monthAfter(int year, int month) {
    return month == 12 ? YearMonth{year + 1, 1} : YearMonth{year, month + 1};
}

}  // namespace

bool isLeapYear(int year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

int monthLength(int year, int month) {
    switch (month) {
    case 4: case 6: case 9: case 11: return 30;
    case 2: return isLeapYear(year) ? 29 : 28;
    default: return 31;
    }
}

CalendarMonth CalendarMonth::containing(QDate today) {
    const int weekday = today.dayOfWeek() % 7 + 1;  // Qt: 1 Monday .. 7 Sunday
    // Counts back from today to day 1: Wednesday 2011-12-07 has weekday 4, mod7(3 - 6) + 1 = 5, a
    // Thursday.
    const int first = mod7(weekday - 1 - (today.day() - 1)) + 1;
    return CalendarMonth(today.year(), today.month(), first);
}

CalendarMonth::CalendarMonth(int year, int month, int firstWeekday)
    : year_(year), month_(month), firstWeekday_(firstWeekday) {}

CalendarMonth CalendarMonth::next() const {
    const auto [y, m] = monthAfter(year_, month_);
    return CalendarMonth(y, m, mod7(firstWeekday_ - 1 + monthLength(year_, month_)) + 1);
}

CalendarMonth CalendarMonth::previous() const {
    const auto [y, m] = monthBefore(year_, month_);
    // Steps back by the length of the earlier month, not of this one: from December 2011 (5) over
    // 30 days, mod7(4 - 30) + 1 = 3, a Tuesday.
    return CalendarMonth(y, m, mod7(firstWeekday_ - 1 - monthLength(y, m)) + 1);
}

std::array<DayCell, kDayCells> CalendarMonth::cells() const {
    std::array<DayCell, kDayCells> cells{};
    const int firstCell = firstWeekday_ - 1;  // index of day 1
    const int length = monthLength(year_, month_);
    // The highest index is 6 + 31 - 1 = 36, inside the 42 cells.
    for (int n = 1; n <= length; ++n) cells[firstCell + n - 1] = {CellKind::Day, n};

    const auto [py, pm] = monthBefore(year_, month_);
    const int previousLength = monthLength(py, pm);
    for (int i = 0; i < firstCell; ++i)
        cells[i] = {CellKind::PreviousMonth, previousLength - firstCell + i + 1};

    // The next month fills the rest of the fifth row, or of the sixth once the month
    // reaches it; a month ending on the 28th cell leaves both rows empty.
    const int lastCell = firstCell + length - 1;
    const int fillerEnd = lastCell == 27 ? 27 : lastCell < 35 ? 34 : 41;
    for (int i = lastCell + 1; i <= fillerEnd; ++i)
        cells[i] = {CellKind::NextMonth, i - lastCell};
    return cells;
}

std::optional<QDate> CalendarMonth::dateOf(const DayCell& cell) const {
    YearMonth ym{year_, month_};
    switch (cell.kind) {
    case CellKind::Day: break;
    case CellKind::PreviousMonth: ym = monthBefore(year_, month_); break;
    case CellKind::NextMonth: ym = monthAfter(year_, month_); break;
    case CellKind::Empty: return std::nullopt;
    }
    const QDate date(ym.year, ym.month, cell.number);
    if (!date.isValid()) return std::nullopt;
    return date;
}

QString CalendarMonth::title() const {
    return QStringLiteral("%1 年 %2月").arg(year_).arg(month_);
}

QString dateText(int year, int month, int day) {
    return QStringLiteral("%1-%2-%3").arg(year).arg(month).arg(day);
}

}  // namespace dialogs
