#pragma once
// How the query layer compares and groups values, as Jet does: numbers by value across
// their kinds, dates by moment, text without regard to ASCII letter case; Null compares
// with nothing. Text meeting a date or a number is read as one.
#include <optional>
#include <string>

#include "store/jet/value.h"

namespace store::sql {

// <0, 0 or >0; nothing when either side is Null. Throws jet::Error (Conversion) for kinds
// that cannot meet (a date and a text that is no date, binary and a number...).
std::optional<int> compareValues(const jet::Value& a, const jet::Value& b);

// Appends a key of the value such that two values get the same key exactly when they are
// equal for grouping and distinct (Null groups with Null).
void appendGroupKey(std::string& key, const jet::Value& value);

}  // namespace store::sql
