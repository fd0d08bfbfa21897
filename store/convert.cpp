/*
 * Converts between text and typed column values, and between value kinds, so that a value reaches
 * a column only in the column's type and range. The parse functions return nothing for bad text;
 * valueFromText picks one by column type and adds the range checks, and convertText turns a
 * missing result into an error. coerceValue sends text, and most numbers as decimal text, down
 * that same path, so typed and computed values follow the same rounding and limits. Money and
 * Numeric are built from decimal digits in whole units, never through a double.
 */
#include "store/convert.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "store/date_text.h"
#include "store/jet/text_codec.h"
#include "store/jet/value_text.h"

namespace store {

namespace {

// Returns a view into the caller's text, not a copy, so that text must outlive the result. Text of
// blanks only gives an empty view.
std::string_view trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal number text: sign, digits, one point, exponent. Gives its digits (leading
// zeros kept) and the power of ten to apply to them.
struct DecimalText {
    bool negative = false;
    std::string digits;
    int64_t exponent = 0;
};

// The whole text must be used up, or nothing is returned. "-12.50e1" gives negative, digits "1250"
// and exponent -1: two places after the point make -2, and the written exponent adds 1.
std::optional<DecimalText> splitNumber(std::string_view text) {
    text = trimmed(text);
    DecimalText out;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) out.negative = text[i++] == '-';
    bool point = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            out.digits += text[i];
            if (point) --out.exponent;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // Refuses "", "-" and ".", while ".5" and "5." pass, since one digit on either side of the
    // point is enough.
    if (out.digits.empty()) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        if (i == text.size()) return std::nullopt;
        int64_t e = 0;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            // Further exponent digits are read but ignored once e reaches 100000, so it stays
            // below 1000000 and cannot overflow however long the text is.
            if (e < 100000) e = e * 10 + (text[i] - '0');
        }
        out.exponent += negativeExponent ? -e : e;
    }
    if (i != text.size()) return std::nullopt;
    return out;
}

// unscaled * 10^-scale, rounded half away from zero; nothing when it leaves 38 digits.
std::optional<__int128> scaledValue(const DecimalText& number, int scale) {
    const __int128 limit = static_cast<__int128>(1e38);
    __int128 value = 0;
    // For "12.345" at scale 4 the digits are 12345 and the exponent -3, so shift is 1 and the
    // result 123450.
    int64_t shift = number.exponent + scale;  // digits * 10^shift
    size_t used = number.digits.size();
    int roundDigit = 0;
    if (shift < 0) {
        // Drop -shift digits from the right, remembering the first dropped one.
        int64_t drop = -shift;
        if (drop >= static_cast<int64_t>(used)) {
            // When every digit is dropped, the first one still rounds only if it sits directly
            // behind the last kept place. At scale 4, "5e-5" drops one digit and becomes 1 unit;
            // "5e-6" drops two and becomes 0.
            roundDigit = drop == static_cast<int64_t>(used) ? number.digits[0] - '0' : 0;
            used = 0;
        } else {
            used -= static_cast<size_t>(drop);
            roundDigit = number.digits[used] - '0';
        }
        shift = 0;
    }
    for (size_t i = 0; i < used; ++i) {
        value = value * 10 + (number.digits[i] - '0');
        if (value > limit) return std::nullopt;
    }
    for (int64_t i = 0; i < shift; ++i) {
        // Zero stays zero, so a text such as "0e99999" ends at once instead of looping through its
        // exponent.
        if (value == 0) break;
        value *= 10;
        if (value > limit) return std::nullopt;
    }
    // Rounding works on the magnitude before the sign is applied, which is what makes halves go
    // away from zero: at scale 4, "-1.23455" becomes -12346.
    if (roundDigit >= 5) ++value;
    return number.negative ? -value : value;
}

// The month must already be known to be 1 to 12, because it indexes the table.
int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Reads an unsigned whole number of 1..maxDigits digits at text[i].
std::optional<int> readInt(std::string_view text, size_t& i, size_t maxDigits) {
    size_t start = i;
    int value = 0;
    while (i < text.size() && isDigit(text[i]) && i - start < maxDigits) value = value * 10 + (text[i++] - '0');
    // On failure i has not moved; on success it stands behind the last digit taken, and digits
    // beyond maxDigits are left for the caller to trip over.
    if (i == start) return std::nullopt;
    return value;
}

std::optional<int64_t> wholeNumber(double value, int64_t low, int64_t high) {
    if (!std::isfinite(value)) return std::nullopt;
    const double rounded = std::nearbyint(value);  // half to even, as Jet rounds
    // The range is tested after rounding and before the cast, which would be undefined for a value
    // out of range. For Byte, 255.4 becomes 255 and is kept, while 255.5 becomes 256 and is
    // refused.
    if (rounded < static_cast<double>(low) || rounded > static_cast<double>(high)) return std::nullopt;
    return static_cast<int64_t>(rounded);
}

std::pair<int64_t, int64_t> wholeRange(jet::ColumnType type) {
    switch (type) {
    case jet::ColumnType::Byte: return {0, 255};
    case jet::ColumnType::Integer: return {-32768, 32767};
    default: return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    }
}

bool fitsWhole(int64_t number, jet::ColumnType type) {
    // wholeRange answers with the Long range for any other type, so those types must be turned
    // away first.
    if (type != jet::ColumnType::Byte && type != jet::ColumnType::Integer && type != jet::ColumnType::Long) return false;
    auto [low, high] = wholeRange(type);
    return number >= low && number <= high;
}

size_t textCapacity(const jet::Column& column) {
    if (column.type == jet::ColumnType::Memo || column.length == 0) return 65535;
    // The declared length counts bytes, two for each UTF-16 unit, so a length of 100 holds 50
    // units.
    return column.length / 2;
}

std::optional<jet::Value> textValue(std::string value, const jet::Column& column) {
    // Counted in UTF-16 units, not in the UTF-8 bytes of the string: a Chinese character of three
    // bytes counts as one.
    if (jet::text::utf16Length(value) > textCapacity(column)) return std::nullopt;
    return jet::Value(std::move(value));
}

// A number into a whole, Single or Double column.
std::optional<jet::Value> numberValue(double number, const jet::Column& column) {
    if (!std::isfinite(number)) return std::nullopt;
    switch (column.type) {
    case jet::ColumnType::Byte:
    case jet::ColumnType::Integer:
    case jet::ColumnType::Long: {
        auto [low, high] = wholeRange(column.type);
        if (auto whole = wholeNumber(number, low, high)) return jet::Value(*whole);
        return std::nullopt;
    }
    case jet::ColumnType::Single:
        if (std::fabs(number) > std::numeric_limits<float>::max()) return std::nullopt;
        return jet::Value(static_cast<float>(number));
    default: return jet::Value(number);
    }
}

jet::Error conversionError(std::string_view table, const jet::Column& column, std::string_view value) {
    return jet::Error(jet::Error::Kind::Conversion,
                      "cannot store \"" + std::string(value) + "\" in field " + column.name + " (" +
                          jet::typeName(column.type) + ") of table " + std::string(table));
}

}  // namespace

std::optional<jet::DateTime> parseDate(std::string_view text) {
    text = trimmed(text);
    size_t i = 0;
    auto year = readInt(text, i, 4);
    if (!year || i == text.size() || (text[i] != '-' && text[i] != '/')) return std::nullopt;
    const char separator = text[i++];
    auto month = readInt(text, i, 2);
    // Both separators must be the same, so "2024-1/5" is refused.
    if (!month || i == text.size() || text[i] != separator) return std::nullopt;
    ++i;
    auto day = readInt(text, i, 2);
    // The order of these tests matters: daysInMonth is reached only once the month is known to be
    // valid. "2023-2-29" fails here, "2024-2-29" passes.
    if (!day || *year < 100 || *month < 1 || *month > 12 || *day < 1 ||
        *day > daysInMonth(*year, *month)) {
        return std::nullopt;
    }
    int hour = 0, minute = 0, second = 0;
    if (i < text.size()) {
        if (text[i] != ' ' && text[i] != 'T') return std::nullopt;
        while (i < text.size() && (text[i] == ' ' || text[i] == 'T')) ++i;
        auto h = readInt(text, i, 2);
        if (!h || i == text.size() || text[i] != ':') return std::nullopt;
        ++i;
        auto m = readInt(text, i, 2);
        if (!m) return std::nullopt;
        // Seconds left out count as 0, but a second colon with no digits behind it empties s and
        // the text is refused.
        std::optional<int> s = 0;
        if (i < text.size() && text[i] == ':') {
            ++i;
            s = readInt(text, i, 2);
        }
        if (!s || i != text.size() || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
        hour = *h, minute = *m, second = *s;
    }
    return makeDate(*year, *month, *day, hour, minute, second);
}

std::optional<double> parseNumber(std::string_view text) {
    text = trimmed(text);
    // Checks the form first, because from_chars alone would also accept words such as "inf" and
    // "nan".
    if (!splitNumber(text)) return std::nullopt;
    // from_chars takes a leading minus but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<jet::Currency> parseCurrency(std::string_view text) {
    auto number = splitNumber(text);
    if (!number) return std::nullopt;
    // Scale 4 gives units of 1/10000: "12.34567" becomes 123457 units, that is 12.3457.
    auto units = scaledValue(*number, 4);
    if (!units || *units > std::numeric_limits<int64_t>::max() || *units < std::numeric_limits<int64_t>::min()) {
        return std::nullopt;
    }
    return jet::Currency{static_cast<int64_t>(*units)};
}

std::optional<bool> parseYesNo(std::string_view text) {
    text = trimmed(text);
    auto equalsFolded = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            // The cast is needed because tolower is undefined for negative char values, which
            // UTF-8 bytes can be.
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        }
        return true;
    };
    if (equalsFolded("true") || equalsFolded("yes")) return true;
    if (equalsFolded("false") || equalsFolded("no")) return false;
    if (auto number = parseNumber(text)) return *number != 0;
    return std::nullopt;
}

std::optional<jet::Value> valueFromText(std::string_view text, const jet::Column& column) {
    using T = jet::ColumnType;
    // Must come before the blank test: text columns keep blanks and empty text as they are instead
    // of turning them into Null.
    if (column.type == T::Text || column.type == T::Memo) return textValue(std::string(text), column);
    if (trimmed(text).empty()) return jet::Value();
    switch (column.type) {
    case T::Boolean:
        if (auto yes = parseYesNo(text)) return jet::Value(*yes);
        return std::nullopt;
    case T::Byte:
    case T::Integer:
    case T::Long:
    case T::Single:
    case T::Double:
        if (auto number = parseNumber(text)) return numberValue(*number, column);
        return std::nullopt;
    case T::Currency:
        if (auto money = parseCurrency(text)) return jet::Value(*money);
        return std::nullopt;
    case T::Numeric: {
        auto number = splitNumber(text);
        if (!number) return std::nullopt;
        auto unscaled = scaledValue(*number, column.scale);
        if (!unscaled) return std::nullopt;
        __int128 limit = 1;
        // A precision of 0 counts as 28 digits. With precision 5 and scale 2 the limit is 100000,
        // so "999.99" fits as 99999, while "999.995" rounds up to 100000 and is refused.
        for (int i = 0; i < (column.precision ? column.precision : 28); ++i) limit *= 10;
        if (*unscaled >= limit || *unscaled <= -limit) return std::nullopt;
        return jet::Value(jet::Decimal{*unscaled, column.scale});
    }
    case T::DateTime:
        if (auto date = parseDate(text)) return jet::Value(*date);
        return std::nullopt;
    default: return std::nullopt;  // long binary, binary and GUID take no text
    }
}

jet::Value convertText(std::string_view text, const jet::Column& column, std::string_view table) {
    if (auto value = valueFromText(text, column)) return std::move(*value);
    throw conversionError(table, column, text);
}

jet::Value coerceValue(const jet::Value& value, const jet::Column& column, std::string_view table) {
    using T = jet::ColumnType;
    // Null passes for every column type; whether the field may be empty is not tested here.
    if (value.isNull()) return value;
    if (auto text = value.get<std::string>()) return convertText(*text, column, table);
    std::optional<jet::Value> out;
    switch (column.type) {
    case T::Text:
    // Values of other kinds are stored as their display text and must fit the column's length too.
    case T::Memo: out = textValue(valueText(value), column); break;
    case T::OLE:
    case T::Binary:
        if (value.is<jet::Bytes>()) out = value;
        break;
    case T::GUID:
        if (value.is<jet::Guid>()) out = value;
        break;
    case T::DateTime:
        // A double is taken over unchanged as the date's own number; a whole number is refused.
        if (value.is<jet::DateTime>()) out = value;
        else if (auto d = value.get<double>()) out = jet::Value(jet::DateTime{*d});
        break;
    default:
        // Numbers and yes/no: through their exact decimal text, so that money stays exact.
        // Money into money and a whole number that fits its whole column need no round trip.
        if (column.type == T::Currency && value.is<jet::Currency>()) out = value;
        else if (auto n = value.get<int64_t>(); n && fitsWhole(*n, column.type)) out = value;
        else if (auto b = value.get<bool>()) out = valueFromText(*b ? "-1" : "0", column);  // Jet's True is -1
        else if (value.is<int64_t>() || value.is<float>() || value.is<double>() ||
                 value.is<jet::Currency>() || value.is<jet::Decimal>()) {
            // The column's own parser then rounds and checks the range. A double 1.00005 going
            // into Currency is read from its decimal text and gives 10001 units, and 2.5 going
            // into Long gives 2.
            out = valueFromText(valueText(value), column);
        }
        break;
    }
    // An unsuitable kind and a value that does not fit both leave out empty, so they end in the
    // same error.
    if (out) return std::move(*out);
    throw conversionError(table, column, valueText(value));
}

std::optional<double> numberOf(const jet::Value& value) {
    if (const auto* c = value.get<jet::Currency>()) return double(c->units) / 10000.0;
    if (const auto* d = value.get<double>()) return *d;
    if (const auto* f = value.get<float>()) return double(*f);
    if (const auto* n = value.get<int64_t>()) return double(*n);
    if (const auto* d = value.get<jet::Decimal>()) {
        double scaled = double(d->unscaled);
        // One division by ten for each decimal place: 1234 at scale 2 gives 12.34, as near as a
        // double can hold it.
        for (int i = 0; i < d->scale; ++i) scaled /= 10.0;
        return scaled;
    }
    return std::nullopt;
}

bool isTrue(const jet::Value& value) {
    if (const bool* b = value.get<bool>()) return *b;
    if (const int64_t* n = value.get<int64_t>()) return *n != 0;
    // Null, text and fractional numbers all count as no, even the text "true".
    return false;
}

// coerceValue parses this text again, so a change to the number format here also changes what is
// stored.
std::string valueText(const jet::Value& value) { return jet::formatValue(value); }

}  // namespace store
