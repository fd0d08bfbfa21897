#include "store/jet/value_text.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "store/jet/error.h"

namespace jet {
namespace {

// Subtracting this turns a day count from 1970 into one from 1899-12-30, and adding it goes back:
// 1970-01-01 is day 0 and becomes 25569.
constexpr int64_t kDaysFrom1970To1899_12_30 = -25569;

// Counts days from 1970-01-01 in eras of 400 years, 146097 days each. The year is taken to start
// in March, so that a leap day comes last and needs no special case. 1970-01-01 becomes day 306 of
// year 1969 in era 4: 4 * 146097 + 135080 - 719468 = 0. The parts are not checked here.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

// The inverse of daysFromCivil. Here mp counts months from March, so 10 and 11 are January and
// February, which belong to the next civil year; the last step adds that year.
void civilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes the leap days out before dividing by 365, so that the last day of a leap year stays in
    // its own year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// The digits of v, written backwards from end; returns where they begin.
char* unsignedDigits(unsigned __int128 v, char* end) {
    for (; v > UINT64_MAX; v /= 10) *--end = char('0' + int(v % 10));
    // The rest fits 64 bits, where division is cheap.
    uint64_t small = uint64_t(v);
    do {
        *--end = char('0' + small % 10);
        small /= 10;
    } while (small);
    return end;
}

// unscaled * 10^-scale, without trailing zeros in the fraction.
std::string decimalText(__int128 unscaled, unsigned scale) {
    const bool negative = unscaled < 0;
    const unsigned __int128 mag = negative ? -(unsigned __int128)(unscaled) : (unsigned __int128)(unscaled);
    char buf[300];  // 39 digits, or as many zeros as the largest scale a field can name and one
    char* end = buf + sizeof buf;
    char* digits = unsignedDigits(mag, end);
    while (size_t(end - digits) <= scale) *--digits = '0';
    char* point = end - scale;
    char* last = end;
    while (last > point && last[-1] == '0') --last;
    std::string text;
    text.reserve(size_t(last - digits) + 2);
    if (negative && mag != 0) text += '-';
    text.append(digits, point);
    if (last > point) {
        text += '.';
        text.append(point, last);
    }
    return text;
}

// Without a precision, std::to_chars writes the fewest digits that read back as the same F. A
// Single must therefore arrive as float: 0.1f prints as 0.1, but widened to double it would print
// as 0.10000000149011612.
template <class F> std::string shortest(F v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Quotes the text as it was given, before trimming. It never returns, so a case in parseValue can
// end with it and not run into the next one.
[[noreturn]] void bad(const Column& column, std::string_view text, const char* expected) {
    throw Error(Error::Kind::Conversion, "column \"" + column.name + "\": \"" + std::string(text) + "\" is not " + expected);
}

// Returns a view into the caller's text, which must outlive it. A carriage return is dropped only
// at the end.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Only a is folded, so b has to be given in lower case.
bool lowerEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != b[i]) return false;
    return true;
}

// A decimal number as unscaled * 10^-scale, rounding extra digits half away from zero.
bool parseDecimal(std::string_view s, unsigned scale, __int128& out) {
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    unsigned __int128 v = 0;
    // Tested before each multiplication by 10, so that the product cannot wrap around in 128 bits;
    // a number with too many digits is refused.
    const unsigned __int128 limit = (~(unsigned __int128)0) / 20;
    bool point = false, anyDigit = false, roundUp = false, dropped = false;
    unsigned fraction = 0;
    for (char c : s) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        anyDigit = true;
        // Digits beyond the scale are still checked to be digits but no longer enter v. At scale
        // 2, 2.3449 stays 234 because the first dropped digit is 4.
        if (point && fraction == scale) {
            if (!dropped) roundUp = c >= '5';  // the first dropped digit decides
            dropped = true;
            continue;
        }
        if (v > limit) return false;
        v = v * 10 + unsigned(c - '0');
        if (point) ++fraction;
    }
    if (!anyDigit) return false;
    // Brings a short fraction up to the scale: 1.5 at scale 4 is read as 15 and becomes 15000.
    for (; fraction < scale; ++fraction) {
        if (v > limit) return false;
        v *= 10;
    }
    // Rounds the magnitude before the sign is applied, which is what makes halves go away from
    // zero: -0.00005 at scale 4 becomes -1.
    if (roundUp) ++v;
    out = negative ? -__int128(v) : __int128(v);
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parseHex(std::string_view s, Bytes& out) {
    // An odd count of digits cannot form whole bytes. When a later digit is bad, out keeps the
    // bytes read so far, so it counts only after true.
    if (s.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < s.size(); i += 2) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(uint8_t(hi * 16 + lo));
    }
    return true;
}

template <class T> bool parseNumber(std::string_view s, T& out) {
    // std::from_chars accepts a minus sign but no plus sign.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text has to be used up, so 12abc is refused; a number out of range for T fails
    // through the error code.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseDate(std::string_view s, DateTime& out) {
    int y, mo, d, h = 0, mi = 0, se = 0;
    char sep1, sep2;
    int used = 0;
    std::string text(s);
    // sscanf needs a terminating zero, which a string_view does not promise, hence the copy. Five
    // conversions are expected because %n is not counted; it stores where the day ended, and what
    // follows is read as the time.
    if (std::sscanf(text.c_str(), "%d%c%d%c%d%n", &y, &sep1, &mo, &sep2, &d, &used) != 5) return false;
    if (sep1 != sep2 || (sep1 != '-' && sep1 != '/')) return false;
    std::string_view rest = trim(std::string_view(text).substr(size_t(used)));
    if (!rest.empty()) {
        std::string r(rest);
        int used2 = 0;
        // Tries hours, minutes and seconds, then hours and minutes alone. Comparing used2 with the
        // length refuses anything left over, as in "10:30 pm".
        if (std::sscanf(r.c_str(), "%d:%d:%d%n", &h, &mi, &se, &used2) == 3 && size_t(used2) == r.size()) {
        } else if (std::sscanf(r.c_str(), "%d:%d%n", &h, &mi, &used2) == 2 && size_t(used2) == r.size()) {
            se = 0;
        } else {
            return false;
        }
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 || se > 59) return false;
    if (y < 100 || y > 9999) return false;
    int64_t y2;
    unsigned m2, d2;
    // A day past the month's end comes back in the following month, 30 February as 2 March. The
    // month alone tells, since d is at most 31 here.
    civilFromDays(daysFromCivil(y, unsigned(mo), unsigned(d)), y2, m2, d2);
    if (m2 != unsigned(mo)) return false;  // 2011-2-30
    out = makeDate(y, mo, d, h, mi, se);
    return true;
}

}  // namespace

// The fraction always counts away from zero, as OLE Automation dates do: 6:00 on 1899-12-29 is day
// -1 and 0.25, stored as -1.25 and not -0.75. The parts are used as given, so callers check their
// ranges first, as parseDate does.
DateTime makeDate(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = daysFromCivil(year, unsigned(month), unsigned(day)) - kDaysFrom1970To1899_12_30;
    double time = (hour * 3600 + minute * 60 + second) / 86400.0;
    return DateTime{days >= 0 ? double(days) + time : double(days) - time};
}

DayAndSecond dayAndSecond(DateTime date) {
    // Jet's dates lie within years 100 to 9999; past far more than that, nothing is shown.
    const double moment = dateMoment(date);
    if (!std::isfinite(moment) || std::fabs(moment) > 1e9) return {};
    const int64_t seconds = std::llround(moment * 86400.0);
    const int64_t day = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    return {day, int(seconds - day * 86400)};
}

std::string formatDate(DateTime date) {
    const DayAndSecond at = dayAndSecond(date);
    int64_t y;
    unsigned m, d;
    civilFromDays(at.day + kDaysFrom1970To1899_12_30, y, m, d);
    char buf[48];
    char* out = std::to_chars(buf, buf + 20, y).ptr;
    *out++ = '-';
    out = std::to_chars(out, out + 2, m).ptr;
    *out++ = '-';
    out = std::to_chars(out, out + 2, d).ptr;
    if (at.second) {
        *out++ = ' ';
        out = std::to_chars(out, out + 2, at.second / 3600).ptr;
        for (int part : {at.second / 60 % 60, at.second % 60}) {
            *out++ = ':';
            *out++ = char('0' + part / 10);
            *out++ = char('0' + part % 10);
        }
    }
    return std::string(buf, out);
}

// std::visit picks the overload for the kind held. A kind added to Value::Storage that fits no
// overload here stops the build.
std::string formatValue(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "1" : "0"; }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return shortest(v); }
        std::string operator()(double v) const { return shortest(v); }
        std::string operator()(Currency c) const { return decimalText(c.units, 4); }
        std::string operator()(DateTime d) const { return formatDate(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Bytes& b) const {
            static const char* hex = "0123456789ABCDEF";
            std::string s;
            s.reserve(b.size() * 2);
            for (uint8_t x : b) {
                s += hex[x >> 4];
                s += hex[x & 15];
            }
            return s;
        }
        std::string operator()(const Guid& g) const {
            const auto& b = g.bytes;
            char buf[64];
            // The first three groups are stored low byte first, so they are printed in reverse:
            // bytes 04 03 02 01 print as 01020304. The last eight bytes keep their order.
            std::snprintf(buf, sizeof buf, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[3],
                          b[2], b[1], b[0], b[5], b[4], b[7], b[6], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
            return buf;
        }
        std::string operator()(const Decimal& d) const { return decimalText(d.unscaled, d.scale); }
    };
    return std::visit(Visitor{}, value.storage());
}

Value parseValue(std::string_view text, const Column& column) {
    // Answered before trimming, so that blanks at either end of a text remain part of it.
    if (column.type == ColumnType::Text || column.type == ColumnType::Memo) return Value(std::string(text));
    std::string_view s = trim(text);
    if (s.empty()) return Value();
    switch (column.type) {
    case ColumnType::Boolean:
        if (s == "1" || s == "-1" || lowerEquals(s, "true") || lowerEquals(s, "yes")) return Value(true);
        if (s == "0" || lowerEquals(s, "false") || lowerEquals(s, "no")) return Value(false);
        bad(column, text, "a yes/no value");
    case ColumnType::Byte:
    case ColumnType::Integer:
    case ColumnType::Long: {
        int64_t v;
        if (!parseNumber(s, v)) bad(column, text, "a whole number");
        return Value(v);
    }
    case ColumnType::Currency: {
        __int128 v;
        // The range test comes before the narrowing to int64_t, and v is looked at only when
        // parsing succeeded. An input of 12.34567 gives 123457 units.
        if (!parseDecimal(s, 4, v) || v > INT64_MAX || v < INT64_MIN) bad(column, text, "an amount of money");
        return Value(Currency{int64_t(v)});
    }
    case ColumnType::Single: {
        float v;
        if (!parseNumber(s, v)) bad(column, text, "a number");
        return Value(v);
    }
    case ColumnType::Double: {
        double v;
        if (!parseNumber(s, v)) bad(column, text, "a number");
        return Value(v);
    }
    case ColumnType::DateTime: {
        DateTime d;
        if (!parseDate(s, d)) bad(column, text, "a date");
        return Value(d);
    }
    case ColumnType::GUID: {
        std::string hex;
        for (char c : s)
            if (c != '{' && c != '}' && c != '-') hex += c;
        Bytes b;
        if (hex.size() != 32 || !parseHex(hex, b)) bad(column, text, "a GUID");
        Guid g;
        // Puts byte i of the text at order[i], the reverse of the order in which formatValue
        // prints: the leading 01 of 01020304 goes to bytes[3].
        const int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
        for (int i = 0; i < 16; ++i) g.bytes[size_t(order[i])] = b[size_t(i)];
        return Value(g);
    }
    case ColumnType::Numeric: {
        __int128 v;
        if (!parseDecimal(s, column.scale, v)) bad(column, text, "a decimal number");
        return Value(Decimal{v, column.scale});
    }
    // Binary and OLE come here, as hexadecimal digits without separators.
    default: {
        Bytes b;
        if (!parseHex(s, b)) bad(column, text, "hexadecimal bytes");
        return Value(std::move(b));
    }
    }
}

}  // namespace jet
