/*
 * Registers one factory per frame name; each builds its page for the Form2 passed in. The names
 * are lookup keys: LedgerPage asks the form for Frame3 to reach the categories.
 */
#include "ledger/ledger_pages.h"

#include <memory>

#include "ledger/category_page.h"
#include "ledger/chart_page.h"
#include "ledger/ledger_page.h"
#include "shell/frame_page.h"

namespace ledger {

void registerLedgerPages() {
    shell::registerPage(QStringLiteral("Frame2"), [](shell::Form2& form) { return std::make_unique<LedgerPage>(form); });
    shell::registerPage(QStringLiteral("Frame3"), [](shell::Form2& form) { return std::make_unique<CategoryPage>(form); });
    shell::registerPage(QStringLiteral("Frame15"), [](shell::Form2& form) { return std::make_unique<ChartPage>(form); });
}

}  // namespace ledger
