/*
 * Converts between the calculator's texts and doubles with from_chars and to_chars, which ignore
 * the locale, so the decimal point is the same on any system. Typed keys are read leniently up to
 * the first misfit, while a text to be delivered must be a number as a whole.
 */
#include "dialogs/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace dialogs {

double readTypedNumber(const QString& typed) {
    std::string prefix;
    bool point = false;
    bool digit = false;
    for (const QChar c : typed) {
        // The ASCII limit matters because isDigit also accepts digits of other scripts, which the
        // cast to char would garble.
        if (c.isDigit() && c.unicode() < 128) {
            digit = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        prefix += char(c.unicode());
    }
    if (!digit) return 0.0;
    double value = 0.0;
    const auto [end, error] = std::from_chars(prefix.data(), prefix.data() + prefix.size(), value);
    (void)end;
    // from_chars leaves value at 0 in this case, so too large a number would otherwise pass as
    // zero.
    if (error == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
    return value;
}

QString showNumber(double value, Precision precision) {
    if (value == 0.0) return QStringLiteral("0");  // also -0
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, int(precision));
    QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    text.replace(u'e', u'E');
    return text;
}

std::optional<QString> numberTextToDeliver(const QString& shown) {
    QString body = shown;
    if (body.startsWith(u' ')) body.remove(0, 1);
    const std::string bytes = body.toStdString();
    double value = 0.0;
    const char* const last = bytes.data() + bytes.size();
    const auto [end, error] = std::from_chars(bytes.data(), last, value);
    // Requiring end == last rejects "5+3"; isfinite is needed because from_chars also accepts
    // "inf" and "nan".
    if (bytes.empty() || error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    if (value == 0.0) return QStringLiteral("0");
    char buffer[64];
    // Without a precision to_chars picks the shorter notation, so 100000 is delivered as 1E+05.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, int(result.ptr - buffer)).replace(u'e', u'E');
}

}  // namespace dialogs
