#pragma once
// A database operation of a page handler that failed: the user is told, nothing else is done.
#include <exception>

namespace shell {

void showStoreFailure(const std::exception& failure);

}  // namespace shell
