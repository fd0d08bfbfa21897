#include "ledger/money.h"

#include <cstdint>

#include "shell/money_text.h"

namespace ledger {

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
    if (const auto* c = value.get<jet::Currency>()) return shell::formatMoney(*c);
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
