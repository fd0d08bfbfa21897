#pragma once
// The calendar and the calculator wired for a grid page's floating editor: the page names
// which grid columns open which dialog, with the code of its row in the code tables.
#include <map>

#include "shell/floating_cell_editor.h"

namespace dialogs {

// calendarColumns: grid column -> DatePickTarget code; calculatorColumns: grid column ->
// CalcTarget code.
shell::ColumnDialogs gridColumnDialogs(std::map<int, int> calendarColumns,
                                       std::map<int, int> calculatorColumns = {});

}  // namespace dialogs
