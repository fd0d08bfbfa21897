#pragma once
// A database operation of a ledger handler that failed: the user is told, nothing else is done.
#include <exception>

namespace ledger {

void showStoreFailure(const std::exception& failure);

}  // namespace ledger
