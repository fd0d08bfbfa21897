#pragma once
// Reading one stored row: where each column's bytes are, and what value they hold.
#include <optional>
#include <span>
#include <vector>

#include "store/jet/tdef.h"
#include "store/jet/value.h"

namespace jet::detail {

// What decoding a row needs of its table's definition, shared by copies of its rows, with
// where each short field must lie, for checking a row at once.
struct RowLayout {
    explicit RowLayout(const TableDef& def);

    std::vector<ColumnDef> columns;
    bool hasVarColumns = false;
    struct Bound {
        size_t column;    // position in columns
        size_t fixedEnd;  // fixed columns: the end of their bytes; 0 for variable ones
    };
    std::vector<Bound> shortFields;
};

class RowImage {
public:
    // Checks the row's own structure (column count, null mask, var table) against its size.
    RowImage(const TableDef& def, std::span<const uint8_t> row) : RowImage(def.numVarCols > 0, row) {}
    RowImage(bool hasVarColumns, std::span<const uint8_t> row);

    // The null-mask bit: a value is there (for Boolean: the value is Yes).
    bool present(const ColumnDef& column) const {
        if (column.number >= columnCount_) return false;
        return row_[maskStart_ + column.number / 8] & (1 << (column.number % 8));
    }
    // The column's stored bytes; nullopt when null. Error(Corrupt) when they leave the row.
    std::optional<std::span<const uint8_t>> field(const ColumnDef& column) const;
    // Error(Corrupt), as field() gives it, unless every short field's bytes are in the row.
    void checkShortFields(const RowLayout& layout) const;

private:
    std::span<const uint8_t> row_;
    uint16_t columnCount_ = 0;
    size_t maskStart_ = 0;
    size_t trailerStart_ = 0;  // first byte after the row's data (eod table or null mask)
    uint16_t varCount_ = 0;
};

// The bytes a fixed column takes in the fixed area.
size_t storedSize(const ColumnDef& column);

// A non-long column's value from its stored bytes (Boolean is read from the mask instead).
Value decodeField(const ColumnDef& column, std::span<const uint8_t> bytes);

}  // namespace jet::detail
