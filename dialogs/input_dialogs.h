#pragma once
// Opening, placing, hiding and closing the one calendar and the one calculator, and their
// hand-back into the field that the caller's code names.
#include <QDate>
#include <functional>

namespace dialogs {

class Form1;
class Form9;

// Where the calendar reads today's date when it is created (the system date unless set).
void setCalendarToday(std::function<QDate()> today);

// The open dialogs (shown or hidden), or null.
Form1* calendarForm();
Form9* calculatorForm();

// DatePickTarget := code, the calendar created when closed, placed under the code's
// control and shown; an open calendar keeps its month.
void openCalendar(int code);
// The code's editor disabled, CalcTarget := code, the calculator created when closed,
// placed under the editor and shown; an open calculator keeps its pending calculation.
void openCalculator(int code);

void unloadCalendar();
void hideCalendar();
void unloadCalculator();

// Registers the closes above with the frame's ClosePageDialogs and its dragging.
void installDialogHooks();

}  // namespace dialogs
