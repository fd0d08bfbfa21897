#pragma once
// One month of the calendar as 42 day cells (six rows of Sunday..Saturday), laid out from
// the weekday of the month's day 1. Paging carries the weekday on from the month shown,
// so the layout never consults a date library once the first month is known.
#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace dialogs {

bool isLeapYear(int year);
int monthLength(int year, int month);

enum class CellKind { Empty, Day, PreviousMonth, NextMonth };

struct DayCell {
    CellKind kind = CellKind::Empty;
    int number = 0;  // the day number shown; 0 for an empty cell
};

inline constexpr int kDayCells = 42;

class CalendarMonth {
public:
    // The month that holds `today`.
    static CalendarMonth containing(QDate today);
    // firstWeekday: the weekday of day 1, 1 Sunday .. 7 Saturday.
    CalendarMonth(int year, int month, int firstWeekday);

    int year() const { return year_; }
    int month() const { return month_; }

    CalendarMonth next() const;
    CalendarMonth previous() const;

    // Cells in order 0..41 (cell i shows in row i / 7, column i % 7).
    std::array<DayCell, kDayCells> cells() const;

    // The date a cell stands for: a day of this month, or of the month before or after for
    // a filler; none for an empty cell.
    std::optional<QDate> dateOf(const DayCell& cell) const;

    // "2011 年 5月"
    QString title() const;

private:
    int year_;
    int month_;
    int firstWeekday_;
};

// Year, month and day joined by "-" without leading zeros: 2011-12-7.
QString dateText(int year, int month, int day);

}  // namespace dialogs
