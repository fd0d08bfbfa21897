#pragma once
// Reading one stored row: where each column's bytes are, and what value they hold.
#include <optional>
#include <span>
#include <vector>

#include "store/jet/bytes.h"
#include "store/jet/row_encode.h"
#include "store/jet/tdef.h"
#include "store/jet/value.h"

namespace jet::detail {

// What decoding a row needs of its table's definition, shared by copies of its rows.
struct RowLayout {
    explicit RowLayout(const TableDef& def);

    std::vector<ColumnDef> columns;
    bool hasVarColumns = false;
    std::vector<size_t> shortColumns;  // positions of the columns whose bytes lie in the row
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
    // Inline: scans call it for every field.
    std::optional<std::span<const uint8_t>> field(const ColumnDef& column) const {
        if (!present(column)) return std::nullopt;
        if (column.column.fixedLength) {
            const size_t start = 2 + size_t(column.fixedOffset), size = storedSize(column);
            if (start + size > trailerStart_) leavesRow(column);
            return row_.subspan(start, size);
        }
        if (column.varIndex >= varCount_) return std::nullopt;
        const uint8_t* entry = row_.data() + maskStart_ - 4 - 2 * size_t(column.varIndex);
        const size_t start = get16(entry), end = get16(entry - 2);
        if (start < 2 || start > end || end > trailerStart_) leavesRow(column);
        return row_.subspan(start, end - start);
    }
    // Error(Corrupt), as field() and decodeField give it, unless every short field's bytes
    // are in the row and are as many as its kind needs.
    void checkShortFields(const RowLayout& layout) const;

private:
    [[noreturn]] static void leavesRow(const ColumnDef& column);

    std::span<const uint8_t> row_;
    uint16_t columnCount_ = 0;
    size_t maskStart_ = 0;
    size_t trailerStart_ = 0;  // first byte after the row's data (eod table or null mask)
    uint16_t varCount_ = 0;
};

// A non-long column's value from its stored bytes (Boolean is read from the mask instead).
Value decodeField(const ColumnDef& column, std::span<const uint8_t> bytes);

}  // namespace jet::detail
