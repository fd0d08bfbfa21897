#include "app/pages.h"

#include "dialogs/input_dialogs.h"
#include "ledger/ledger_pages.h"
#include "shell/clock.h"

namespace app {

void wirePages() {
    dialogs::installDialogHooks();
    dialogs::setCalendarToday(shell::today);
    ledger::registerLedgerPages();
}

}  // namespace app
