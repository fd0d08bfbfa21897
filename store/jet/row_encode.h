#pragma once
// Values to stored bytes, and field bytes to one Jet 4 row image.
//
//   std::optional<Bytes> encodeField(const ColumnDef&, const Value&)
//       Stored bytes of one value of a non-long column; nullopt = the null-mask bit stays
//       clear. Boolean: an empty Bytes for Yes (the bit is the value), nullopt for No/Null.
//       Throws Error(Conversion) naming the column for a value of the wrong kind, out of
//       range, or longer than the declared length. Memo/OLE columns: use longValueData.
//       writeField writes the same bytes at a place with room for them.
//   Bytes longValueData(const ColumnDef&, const Value&)
//       The payload of a Memo (text, compressed when allowed and at most 1024 characters)
//       or OLE value (the bytes), before the writer wraps it in its 12-byte header.
//       Fixed-length Text is stored as plain UCS-2, padded with spaces (paddedFixedText).
//   Bytes buildRow(const TableDef&, std::span<const std::optional<Bytes>> fields)
//       One row: fields[i] belongs to def.columns[i] (column-number order); for Memo/OLE
//       it is the long-value header plus any inline data. Column count = maxCols,
//       V = numVarCols, reversed var table, eod, null mask. Throws Error(Conversion) when
//       the row exceeds kMaxRowSize. RowWriter does the same for many rows of one table,
//       encoding the values straight into the row.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "store/jet/tdef.h"
#include "store/jet/value.h"

namespace jet::detail {

inline constexpr size_t kMaxRowSize = 4060;
inline constexpr size_t kMaxCompressedMemoChars = 1024;

std::optional<Bytes> encodeField(const ColumnDef& column, const Value& value);
// The bytes written at `out`, kNullField when the mask bit stays clear (nothing written), or
// text::kNoRoom when they would pass `room`.
inline constexpr size_t kNullField = SIZE_MAX - 1;
size_t writeField(const ColumnDef& column, const Value& value, uint8_t* out, size_t room);
Bytes longValueData(const ColumnDef& column, const Value& value);
Bytes buildRow(const TableDef& def, std::span<const std::optional<Bytes>> fields);

class RowWriter {
public:
    // Error(Corrupt) for a definition whose column numbers or var indexes leave its counts.
    explicit RowWriter(const TableDef& def);
    // values[i] belongs to def.columns[i]; a Memo/OLE column's field is longFields[i] instead
    // (none when longFields is shorter). The row replaces what `row` held.
    void build(std::span<const Value> values, std::span<const std::optional<Bytes>> longFields, Bytes& row);
    void buildFrom(std::span<const std::optional<Bytes>> fields, Bytes& row);

private:
    template <class Field> void layout(Field&& field, Bytes& row);

    std::string name_;
    std::vector<ColumnDef> columns_;
    uint16_t maxCols_ = 0;
    size_t fixedArea_ = 0;
    std::vector<size_t> fixed_, booleans_;  // column positions
    std::vector<int> varOrder_;             // column position per var index, -1 for none
    std::vector<uint16_t> offsets_;
    std::vector<uint8_t> mask_;
    Bytes scratch_;  // a row is put together here
};

// Size in bytes of a fixed column's value (Boolean: 0).
constexpr size_t fixedSize(ColumnType type) {
    switch (type) {
    case ColumnType::Byte: return 1;
    case ColumnType::Integer: return 2;
    case ColumnType::Long:
    case ColumnType::Single: return 4;
    case ColumnType::Currency:
    case ColumnType::Double:
    case ColumnType::DateTime: return 8;
    case ColumnType::GUID: return 16;
    case ColumnType::Numeric: return 17;
    default: return 0;
    }
}

// The bytes a fixed column takes in the fixed area: its type's size, or for fixed-length
// Text and Binary the declared length.
inline size_t storedSize(const ColumnDef& column) {
    const size_t size = fixedSize(column.column.type);
    return size || column.column.type == ColumnType::Boolean ? size : column.column.length;
}

// A fixed-length Text column's value as Jet stores it and readers give it back: padded with
// spaces to the column's length.
std::string paddedFixedText(const ColumnDef& column, const std::string& text);

}  // namespace jet::detail
