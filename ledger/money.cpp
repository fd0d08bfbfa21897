#include "ledger/money.h"

#include <cstdint>
#include <cstdlib>

#include "shell/money_text.h"

namespace ledger {

namespace {

QString exactCents(int64_t units) {
    const bool negative = units < 0;
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(units) : uint64_t(units);
    const uint64_t cents = (magnitude + 50) / 100;
    QString text = (negative && cents != 0) ? QStringLiteral("-") : QString();
    if (cents / 100 != 0) text += QString::number(cents / 100);
    return text + QStringLiteral(".%1").arg(uint(cents % 100), 2, 10, QLatin1Char('0'));
}

}  // namespace

std::optional<double> amountOf(const jet::Value& value) {
    if (const auto* c = value.get<jet::Currency>()) return double(c->units) / 10000.0;
    if (const auto* d = value.get<double>()) return *d;
    if (const auto* f = value.get<float>()) return double(*f);
    if (const auto* n = value.get<int64_t>()) return double(*n);
    if (const auto* d = value.get<jet::Decimal>()) {
        double scaled = double(d->unscaled);
        for (int i = 0; i < d->scale; ++i) scaled /= 10.0;
        return scaled;
    }
    return std::nullopt;
}

std::optional<QString> moneyText(const jet::Value& value) {
    if (const auto* c = value.get<jet::Currency>()) return exactCents(c->units);
    if (auto amount = amountOf(value)) return shell::formatMoney(*amount);
    return std::nullopt;
}

QString moneyTextWithZero(double value) {
    QString text = shell::formatMoney(value);
    const int point = int(text.indexOf(QLatin1Char('.')));
    if (point == 0 || (point == 1 && text.startsWith(QLatin1Char('-')))) text.insert(point, QLatin1Char('0'));
    return text;
}

}  // namespace ledger
