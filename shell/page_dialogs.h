#pragma once
// The pop-up dialogs that pages open (calendar, bulk-delete dialog, calculator) live in
// layers above or beside the frame; they register how to close them here, so that the page
// switch and the title-strip hot spots can close them without knowing them.
#include <functional>

namespace shell {

struct PageDialogHooks {
    std::function<void()> unloadCalendar;    // Form1
    std::function<void()> unloadBulkDelete;  // Form3
    std::function<void()> unloadCalculator;  // Form9
    std::function<void()> hideCalendar;      // Form1 hidden, not unloaded (dragging the window)
    std::function<void(int)> openCalendar;   // Form1 for a DatePickTarget code (the bulk-delete date box)
};

PageDialogHooks& pageDialogHooks();

// Unloads the calendar, then the bulk-delete dialog, then the calculator; a dialog that is
// not open (or not registered) is skipped.
void ClosePageDialogs();

}  // namespace shell
