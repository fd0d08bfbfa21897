#include "shell/money_text.h"

#include <cmath>
#include <cstdint>

namespace shell {

QString formatMoney(double value) {
    // Rounded half away from zero to whole cents, as the "##.00" format rounds.
    const int64_t cents = std::llround(std::fabs(value) * 100.0);
    const int64_t whole = cents / 100;
    QString text = (value < 0 && cents != 0) ? QStringLiteral("-") : QString();
    if (whole != 0) text += QString::number(whole);
    text += QStringLiteral(".%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    return text;
}

QString moneyYuan(std::optional<double> value) {
    if (!value || *value == 0) return QStringLiteral("0.00元");
    return formatMoney(*value) + QStringLiteral("元");
}

}  // namespace shell
