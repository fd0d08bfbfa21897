/*
 * Bundles the column maps of a grid page with the shared open and unload functions, so a page's
 * columns reach the same single calendar and calculator as other callers.
 */
#include "dialogs/grid_column_dialogs.h"

#include "dialogs/input_dialogs.h"

namespace dialogs {

shell::ColumnDialogs gridColumnDialogs(std::map<int, int> calendarColumns, std::map<int, int> calculatorColumns) {
    shell::ColumnDialogs columns;
    columns.calendarColumns = std::move(calendarColumns);
    columns.calculatorColumns = std::move(calculatorColumns);
    columns.openCalendar = openCalendar;
    columns.openCalculator = openCalculator;
    columns.unloadCalendar = unloadCalendar;
    columns.unloadCalculator = unloadCalculator;
    return columns;
}

}  // namespace dialogs
