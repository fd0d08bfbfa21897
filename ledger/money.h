#pragma once
// Money values of the ledger as its labels and grids show them. Sums of Currency fields stay
// exact (1/10000 units); only the stored page totals are single precision.
#include <QString>
#include <optional>

#include "store/jet/value.h"

namespace ledger {

// "##.00" of a field through the shared money format (exact for Currency); nothing for a
// value that is no number.
std::optional<QString> moneyText(const jet::Value& value);

// "0.00": as "##.00" with a 0 before the point when the whole part is zero (0.50, -0.50).
QString moneyTextWithZero(double value);

}  // namespace ledger
