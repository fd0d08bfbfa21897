#pragma once
// The values a Jet 4.0 column can hold, as the engine hands them out and takes them in.
#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace jet {

enum class ColumnType : uint8_t {
    Boolean = 0x01,
    Byte = 0x02,
    Integer = 0x03,
    Long = 0x04,
    Currency = 0x05,
    Single = 0x06,
    Double = 0x07,
    DateTime = 0x08,
    Binary = 0x09,
    Text = 0x0A,
    OLE = 0x0B,
    Memo = 0x0C,
    GUID = 0x0F,
    Numeric = 0x10,
};

const char* typeName(ColumnType type);  // "Text", "Long", ... as jettool schema prints it

// Memo and OLE values are kept outside their rows.
inline bool isLongValue(ColumnType type) { return type == ColumnType::Memo || type == ColumnType::OLE; }

using Bytes = std::vector<uint8_t>;

// Money: an exact count of 1/10000 units.
struct Currency {
    int64_t units = 0;
    friend bool operator==(const Currency&, const Currency&) = default;
};

// An OLE Automation date: days since 1899-12-30, the fraction being the time of day.
struct DateTime {
    double days = 0;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

struct Guid {
    std::array<uint8_t, 16> bytes{};
    friend bool operator==(const Guid&, const Guid&) = default;
};

// Numeric (decimal): unscaled * 10^-scale.
struct Decimal {
    __int128 unscaled = 0;
    uint8_t scale = 0;
    friend bool operator==(const Decimal&, const Decimal&) = default;
};

// Null, or one value of the kinds above. Text is UTF-8. Byte, Integer and Long are held as
// int64_t; Single as float so that its shortest text stays the Single's own.
class Value {
public:
    using Storage = std::variant<std::monostate, bool, int64_t, float, double, Currency, DateTime,
                                 std::string, Bytes, Guid, Decimal>;

    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int v) : v_(int64_t{v}) {}
    Value(int64_t v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(Currency v) : v_(v) {}
    Value(DateTime v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(Bytes v) : v_(std::move(v)) {}
    Value(Guid v) : v_(v) {}
    Value(Decimal v) : v_(v) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    template <class T> bool is() const { return std::holds_alternative<T>(v_); }
    template <class T> const T& as() const { return std::get<T>(v_); }
    template <class T> const T* get() const { return std::get_if<T>(&v_); }
    const Storage& storage() const { return v_; }

    friend bool operator==(const Value&, const Value&) = default;

private:
    Storage v_;
};

}  // namespace jet
