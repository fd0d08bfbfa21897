#pragma once
// Makes the ledger's pages known to the main window: the income and expense page (Frame2),
// the category page (Frame3) and the chart page (Frame15).
namespace ledger {

void registerLedgerPages();

}  // namespace ledger
