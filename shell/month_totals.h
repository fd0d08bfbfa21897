#pragma once
// The desktop's ten monthly sums: the previous month's, then the current month's income
// (srb), expenses (zcb), budget (ysb), money borrowed (jrb) and money lent (jcb). A month
// without records of a table has no value. The sums are exact money; one that passes what
// the money type holds stays at its limit.
#include <array>
#include <optional>

#include "store/data_control.h"
#include "store/jet/value.h"

namespace shell {

using MonthTotals = std::array<std::optional<jet::Currency>, 10>;

MonthTotals computeMonthTotals(store::DataControl& data, jet::DateTime today);

}  // namespace shell
