#include "shell/money_text.h"

#include <cmath>
#include <cstdint>

#include "store/convert.h"

namespace shell {

namespace {

// The sign when anything is left after rounding, the whole part unless it is zero, two decimals.
QString centsText(bool negative, uint64_t cents) {
    QString text = (negative && cents != 0) ? QStringLiteral("-") : QString();
    if (cents / 100 != 0) text += QString::number(cents / 100);
    return text + QStringLiteral(".%1").arg(uint(cents % 100), 2, 10, QLatin1Char('0'));
}

}  // namespace

// Both round half away from zero to whole cents, as the "##.00" format rounds.
QString formatMoney(double value) { return centsText(value < 0, uint64_t(std::llround(std::fabs(value) * 100.0))); }

QString formatMoney(jet::Currency value) {
    const bool negative = value.units < 0;
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value.units) : uint64_t(value.units);
    return centsText(negative, (magnitude + 50) / 100);
}

std::optional<QString> moneyText(const jet::Value& value) {
    if (const auto* c = value.get<jet::Currency>()) return formatMoney(*c);
    if (auto amount = store::numberOf(value)) return formatMoney(*amount);
    return std::nullopt;
}

QString moneyYuan(std::optional<jet::Currency> value) {
    if (!value || value->units == 0) return QStringLiteral("0.00元");
    return formatMoney(*value) + QStringLiteral("元");
}

}  // namespace shell
