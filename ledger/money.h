#pragma once
// Money of the ledger's total line as 录入数据 shows it again; "##.00" itself is the shared
// shell::moneyText. Only the stored page totals are single precision.
#include <QString>

namespace ledger {

// "0.00": as "##.00" with a 0 before the point when the whole part is zero (0.50, -0.50).
QString moneyTextWithZero(double value);

}  // namespace ledger
