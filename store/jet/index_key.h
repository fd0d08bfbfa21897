#pragma once
// Index entry keys: per key column a flag byte and the value in an order-preserving form.
#include <span>

#include "store/jet/tdef.h"
#include "store/jet/value.h"

namespace jet::detail {

// One column's part of a key (flag byte included). Text and decimal keys exist only
// ascending; those descending, and long binary, are an Error of kind Refused.
Bytes indexColumnKey(const ColumnDef& column, const Value& value, bool ascending);

// The whole key of a row for a real index; values[i] belongs to def.columns[i].
Bytes indexKey(const TableDef& def, const RealIndexDef& index, std::span<const Value> values);

}  // namespace jet::detail
