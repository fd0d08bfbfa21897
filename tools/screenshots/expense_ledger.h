#pragma once
// The large expense ledger the screenshots show: many records over the last months.
#include <string>

namespace screenshots {

// Adds `count` expense records spread evenly over the `months` months up to this one, in one
// batch straight through the engine (before the store opens the file).
void addExpenseLedger(const std::string& databasePath, int count, int months);

}  // namespace screenshots
