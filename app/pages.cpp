#include "app/pages.h"

#include "accounts/accounts_pages.h"
#include "dialogs/input_dialogs.h"
#include "ledger/ledger_pages.h"
#include "organizer/organizer_pages.h"
#include "shell/clock.h"
#include "shell/main_window.h"
#include "shell/settings_page.h"
#include "shell/tools_window/tools_window.h"

namespace app {

void wirePages() {
    dialogs::installDialogHooks();
    dialogs::setCalendarToday(shell::today);
    ledger::registerLedgerPages();
    organizer::registerOrganizerPages();
    accounts::registerAccountsPages();
    // The tools window lives in a library of its own: the main window learns its opener when
    // its settings page is built.
    shell::registerPage(QStringLiteral("Frame16"), [](shell::Form2& main) {
        main.setImage5Click([&main] { shell::dockToolsWindow(main); });
        return std::make_unique<shell::SettingsPage>(main);
    });
}

}  // namespace app
