#pragma once
// Money as the labels show it: "##.00" (whole part without leading zeros or grouping, two
// decimals) followed by 元; a zero or missing sum shows the fixed text "0.00元".
#include <optional>
#include <QString>

#include "store/jet/value.h"

namespace shell {

// "##.00": 1200.5 -> "1200.50", 0.5 -> ".50", -20 -> "-20.00", -0.5 -> "-.50".
QString formatMoney(double value);
// The same, exact from the 1/10000 units of a Currency field.
QString formatMoney(jet::Currency value);

// "##.00" of a field: exact for Currency; nothing for a value that is no number (Null).
std::optional<QString> moneyText(const jet::Value& value);

// formatMoney followed by 元, or "0.00元" for no value or 0.
QString moneyYuan(std::optional<jet::Currency> value);

}  // namespace shell
