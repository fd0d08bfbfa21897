#pragma once
// Makes the pages of loans, savings accounts and budgets known to the main window: the
// borrow/lend page (Frame6), the savings accounts page (frame9) and the budget page (Frame8).
namespace accounts {

void registerAccountsPages();

}  // namespace accounts
