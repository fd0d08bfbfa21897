#pragma once
// A database operation of a page handler that failed: the user is told, nothing else is done.
#include <exception>
#include <string>
#include <vector>

#include "store/data_control.h"

namespace shell {

void showStoreFailure(const std::exception& failure);

// Points `data` at the application's data.dll with this record source and refreshes it; a
// failure is shown as above and gives false.
bool refreshOrShowFailure(store::DataControl& data, std::string source, std::vector<jet::Value> parameters = {});

}  // namespace shell
