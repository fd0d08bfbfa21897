#include "accounts/balance_numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace accounts {

namespace {

bool skipped(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }
bool digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The characters of the text that take part in reading it, blanks, tabs and line feeds left
// out, as ASCII; reading stops at the first that is no ASCII character.
std::string readable(const QString& text) {
    std::string out;
    out.reserve(size_t(text.size()));
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (skipped(c)) continue;
        if (c >= 128) break;
        out += char(c);
    }
    return out;
}

}  // namespace

double cellNumber(const QString& text) {
    const std::string s = readable(text);
    size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
    int wholeDigits = 0;     // significant digits before the point
    int leadingZeros = 0;    // zeros after the point before the first significant digit
    bool anyDigit = false, significant = false, point = false;
    for (; i < s.size(); ++i) {
        if (digit(s[i])) {
            anyDigit = true;
            if (s[i] != '0') significant = true;
            if (!point && significant) ++wholeDigits;
            if (point && !significant) ++leadingZeros;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number += s[i];
    }
    if (!anyDigit) return 0.0;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        bool negative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) negative = s[j++] == '-';
        if (j < s.size() && digit(s[j])) {
            number += 'e';
            if (negative) number += '-';
            for (; j < s.size() && digit(s[j]); ++j) {
                number += s[j];
                if (exponent < 100000) exponent = exponent * 10 + (s[j] - '0');
            }
            if (negative) exponent = -exponent;
        }
    }
    if (number.front() == '+') number.erase(0, 1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error != std::errc::result_out_of_range) return value;
    // Out of range: which end the number lies beyond follows from where its first
    // significant digit stands.
    const bool negative = number.front() == '-';
    const long long magnitude = (wholeDigits > 0 ? wholeDigits : -leadingZeros) + exponent;
    const double beyond = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -beyond : beyond;
}

std::optional<QString> numberText(double result) {
    if (!std::isfinite(result)) return std::nullopt;
    if (result == 0.0) return QStringLiteral(" 0");  // also -0
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(result),
                                            std::chars_format::general, 15);
    (void)error;
    QString digits = QString::fromLatin1(buffer, int(end - buffer));
    digits.replace(u'e', u'E');
    if (digits.startsWith(QLatin1String("0."))) digits.remove(0, 1);
    return (result < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

std::optional<QString> loanBalanceText(const QString& amount, const QString& repaid) {
    return numberText(cellNumber(amount) - cellNumber(repaid));
}

}  // namespace accounts
