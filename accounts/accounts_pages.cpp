/*
 * Pairs three frame names with factories, each of which builds its page on the form it is handed
 * and returns it as a unique_ptr, leaving ownership to whoever runs the factory.
 */
#include "accounts/accounts_pages.h"

#include <memory>

#include "accounts/borrow_lend_page.h"
#include "accounts/budget_page.h"
#include "accounts/savings_page.h"
#include "shell/frame_page.h"

namespace accounts {

void registerAccountsPages() {
    shell::registerPage(QStringLiteral("Frame6"), [](shell::Form2& form) { return std::make_unique<BorrowLendPage>(form); });
    shell::registerPage(QStringLiteral("frame9"), [](shell::Form2& form) { return std::make_unique<SavingsPage>(form); });
    shell::registerPage(QStringLiteral("Frame8"), [](shell::Form2& form) { return std::make_unique<BudgetPage>(form); });
}

}  // namespace accounts
