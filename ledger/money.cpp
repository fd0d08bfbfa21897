/*
 * Formats an amount and puts back the zero that "##.00" drops before the point.
 */
#include "ledger/money.h"

#include "shell/money_text.h"

namespace ledger {

QString moneyTextWithZero(double value) {
    QString text = shell::formatMoney(value);
    const int point = int(text.indexOf(QLatin1Char('.')));
    // ".50" takes the zero at 0, "-.50" at 1, behind the sign.
    if (point == 0 || (point == 1 && text.startsWith(QLatin1Char('-')))) text.insert(point, QLatin1Char('0'));
    return text;
}

}  // namespace ledger
