#pragma once
// The calendar Form1: one month as 42 day cells, paged with "<" and ">"; a double click on
// a day hands its date text on (datePicked) and closes the calendar.
#include <QDate>
#include <QWidget>
#include <array>

#include "dialogs/calendar_month.h"

namespace platform {
class CommandButton;
class Label;
}

namespace dialogs {

class Form1 : public QWidget {
    Q_OBJECT
public:
    // Lays out the month that holds `today` (the form's load).
    explicit Form1(QDate today);

    const CalendarMonth& shownMonth() const { return month_; }
    platform::Label* dayCell(int index) const { return dayCells_[index]; }

    void Command1_Click();  // ">"
    void Command2_Click();  // "<"
    void Label3_Click(int index);
    void Label3_DblClick(int index);

signals:
    void datePicked(const QString& dateText);
    void unloading();  // the form is closing, by whatever means

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showMonth(const CalendarMonth& month);
    void highlightOnly(int index);

    CalendarMonth month_;
    int todayDay_;
    std::array<DayCell, kDayCells> cells_{};
    std::array<platform::Label*, kDayCells> dayCells_{};
    platform::Label* title_ = nullptr;
};

}  // namespace dialogs
