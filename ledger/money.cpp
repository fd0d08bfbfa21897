/*
 * Formats ledger amounts through the shared shell formatter, trying the Currency value before any
 * conversion to a plain number.
 */
#include "ledger/money.h"

#include "shell/money_text.h"
#include "store/convert.h"

namespace ledger {

std::optional<QString> moneyText(const jet::Value& value) {
    if (const auto* c = value.get<jet::Currency>()) return shell::formatMoney(*c);
    if (auto amount = store::numberOf(value)) return shell::formatMoney(*amount);
    return std::nullopt;
}

QString moneyTextWithZero(double value) {
    QString text = shell::formatMoney(value);
    const int point = int(text.indexOf(QLatin1Char('.')));
    // ".50" has its point at 0 and "-.50" at 1, so the zero goes after any sign.
    if (point == 0 || (point == 1 && text.startsWith(QLatin1Char('-')))) text.insert(point, QLatin1Char('0'));
    return text;
}

}  // namespace ledger
