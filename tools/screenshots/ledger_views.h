#pragma once
// The views of the ledger and its dialogs that need a look beyond the pages themselves: the
// desktop over the large ledger, the monthly chart of its months, the category page, the
// calendar and the calculator over the ledger grid, and the backup's file dialog.
#include <QDir>

namespace shell {
class Form2;
}

namespace screenshots {

// Takes each view's picture into `out`; false when one could not be written.
bool takeLedgerViews(shell::Form2* main, const QDir& out);

}  // namespace screenshots
