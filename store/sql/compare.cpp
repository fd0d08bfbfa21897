/*
 * Orders two values of possibly different kinds and builds text keys for grouping them.
 * compareValues sends pairs of one kind to a direct comparison, reads text as a date or number
 * when it meets one, and ends with exact integers where both sides allow it, otherwise doubles.
 * appendGroupKey works on its own and shares only the ASCII case folding. Nothing here keeps state
 * between calls.
 */
#include "store/sql/compare.h"

#include <cmath>

#include "store/jet/error.h"
#include "store/jet/value_text.h"

namespace store::sql {

namespace {

// An exact number: unscaled * 10^-scale.
struct Exact {
    __int128 unscaled = 0;
    int scale = 0;
};

// Gives nothing for float, double and dates as well as for kinds that are no number; compareValues
// uses that to fall back to doubles.
std::optional<Exact> exact(const jet::Value& v) {
    if (auto b = v.get<bool>()) return Exact{*b ? -1 : 0, 0};  // Jet's True is -1
    if (auto i = v.get<int64_t>()) return Exact{*i, 0};
    // Units count ten-thousandths: 1.5 is held as 15000 with scale 4.
    if (auto c = v.get<jet::Currency>()) return Exact{c->units, 4};
    if (auto d = v.get<jet::Decimal>()) return Exact{d->unscaled, d->scale};
    return std::nullopt;
}

std::optional<double> approximate(const jet::Value& v) {
    if (auto f = v.get<float>()) return *f;
    if (auto d = v.get<double>()) return *d;
    if (auto t = v.get<jet::DateTime>()) return t->days;
    if (auto e = exact(v)) return static_cast<double>(e->unscaled) / std::pow(10.0, e->scale);
    return std::nullopt;
}

// A date, or a number meeting one, as the moment it stands for.
double moment(const jet::Value& v) { return jet::dateMoment(jet::DateTime{*approximate(v)}); }

template <class T>
int order(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareExact(Exact a, Exact b) {
    // Bring both to the larger scale; values here stay far below the range of __int128.
    while (a.scale < b.scale) a.unscaled *= 10, ++a.scale;
    while (b.scale < a.scale) b.unscaled *= 10, ++b.scale;
    return order(a.unscaled, b.unscaled);
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; }

int compareText(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Unsigned, so that bytes of non-ASCII characters sort after ASCII whether or not plain
        // char is signed.
        const unsigned char x = lowerAscii(a[i]), y = lowerAscii(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // With the common part equal, the shorter text comes first: "ab" before "ABC".
    return order(a.size(), b.size());
}

bool isNumber(const jet::Value& v) { return exact(v) || v.is<float>() || v.is<double>(); }

[[noreturn]] void mismatch(const jet::Value& a, const jet::Value& b) {
    throw jet::Error(jet::Error::Kind::Conversion, "data type mismatch: cannot compare \"" +
                                                       jet::formatValue(a) + "\" with \"" +
                                                       jet::formatValue(b) + "\"");
}

// Text meeting a date or a number is read as that kind.
std::optional<jet::Value> textAs(const std::string& text, const jet::Value& other) {
    jet::Column column;
    column.name = "value";
    column.scale = 10;
    column.type = other.is<jet::DateTime>() ? jet::ColumnType::DateTime : jet::ColumnType::Double;
    try {
        jet::Value value = jet::parseValue(text, column);
        // Null and a failed parse both end as nothing, so the caller's mismatch can name both
        // original values.
        if (!value.isNull()) return value;
    } catch (const jet::Error&) {
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> compareValues(const jet::Value& a, const jet::Value& b) {
    if (a.isNull() || b.isNull()) return std::nullopt;
    // The common cases of a scan first: a date field against a date, money against money.
    if (auto x = a.get<jet::DateTime>()) {
        if (auto y = b.get<jet::DateTime>()) return order(jet::dateMoment(*x), jet::dateMoment(*y));
    }
    if (auto x = a.get<jet::Currency>()) {
        if (auto y = b.get<jet::Currency>()) return order(x->units, y->units);
    }
    if (auto x = a.get<std::string>()) {
        if (auto y = b.get<std::string>()) return compareText(*x, *y);
        if (!isNumber(b) && !b.is<jet::DateTime>()) mismatch(a, b);
        auto converted = textAs(*x, b);
        if (!converted) mismatch(a, b);
        // The converted value is a date or a double, no longer text, so this recursion goes one
        // level deep.
        return compareValues(*converted, b);
    }
    if (b.is<std::string>()) {
        // Text is converted only on the left, so the sides are swapped and the sign turned back.
        auto reversed = compareValues(b, a);
        return reversed ? std::optional<int>(-*reversed) : std::nullopt;
    }
    if (auto x = a.get<jet::Bytes>()) {
        if (auto y = b.get<jet::Bytes>()) return order(*x, *y);
        mismatch(a, b);
    }
    if (auto x = a.get<jet::Guid>()) {
        if (auto y = b.get<jet::Guid>()) return order(x->bytes, y->bytes);
        mismatch(a, b);
    }
    if (b.is<jet::Bytes>() || b.is<jet::Guid>()) mismatch(a, b);
    // Null, text, binary and GUIDs have been dealt with above; the unchecked dereferences of
    // approximate below, and inside moment, rely on that.
    auto x = exact(a), y = exact(b);
    if (x && y) return compareExact(*x, *y);
    if (a.is<jet::DateTime>() || b.is<jet::DateTime>()) return order(moment(a), moment(b));
    return order(*approximate(a), *approximate(b));
}

void appendGroupKey(std::string& key, const jet::Value& value) {
    std::string part;
    if (auto text = value.get<std::string>()) {
        part = "t";
        for (char c : *text) part += lowerAscii(c);
    } else if (!value.isNull()) {
        part = "v" + jet::formatValue(value);
    }
    // The length keeps neighbouring keys apart when several are appended: "a", "bc" gives
    // 2:ta3:tbc, while "ab", "c" gives 3:tab2:tc. Null gives 0: and empty text 1:t, so they stay
    // separate groups.
    key += std::to_string(part.size());
    key += ':';
    key += part;
}

}  // namespace store::sql
