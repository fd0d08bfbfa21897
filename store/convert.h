#pragma once
// Text into typed values and back, as grid cells and date boxes hand them to the database.
#include <optional>
#include <string>
#include <string_view>

#include "store/jet/database.h"

namespace store {

// Dates: y-m-d or y/m/d, optionally followed by a time h:m or h:m:s; blanks around ignored.
std::optional<jet::DateTime> parseDate(std::string_view text);
// Numbers: optional sign, digits, at most one point, optional exponent; blanks around ignored.
std::optional<double> parseNumber(std::string_view text);
// Exact money, rounded half away from zero to 1/10000.
std::optional<jet::Currency> parseCurrency(std::string_view text);
// true/false (any case), yes/no, or a number (non-zero is true).
std::optional<bool> parseYesNo(std::string_view text);

// The value of text for a column of the given type. Empty text gives Null for every type
// but Text and Memo. Returns nothing when the text does not convert or does not fit
// (Byte 0..255, Integer, Long ranges; Text longer than the declared length).
std::optional<jet::Value> valueFromText(std::string_view text, const jet::Column& column);

// As above, throwing jet::Error (Conversion) naming table, field and value.
jet::Value convertText(std::string_view text, const jet::Column& column, std::string_view table);

// A value of any kind into the column's kind: numbers among the numeric kinds (exact for
// Currency), text through convertText, yes/no from numbers. Throws as convertText does.
jet::Value coerceValue(const jet::Value& value, const jet::Column& column, std::string_view table);

// The number a field holds, as a double (Currency from its 1/10000 units, Decimal by its
// scale); nothing for Null or a value that is no number.
std::optional<double> numberOf(const jet::Value& value);

// Whether a yes/no field holds yes (a whole number counts as yes when it is not 0).
bool isTrue(const jet::Value& value);

// The text of a value, as jettool export prints it: Date text for dates (" H:MM:SS" added
// when there is a time of day), the shortest exact decimal text for numbers, 1/0 for
// yes/no, upper-case hex for binary, empty for Null.
std::string valueText(const jet::Value& value);

}  // namespace store
