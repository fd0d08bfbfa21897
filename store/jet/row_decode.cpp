/*
 * Finds a column's bytes inside one stored row and turns them into a Value. The RowImage
 * constructor works inward from the row's end, through the null mask and the var table, and what
 * lies in front of them is the area that field() checks its offsets against. decodeField then
 * reads the bytes by column type. A mismatch between sizes, counts and offsets ends as
 * Error(Corrupt) before bytes outside the row are read.
 */
#include "store/jet/row_decode.h"

#include <string>

#include "store/jet/bytes.h"
#include "store/jet/error.h"
#include "store/jet/row_encode.h"
#include "store/jet/text_codec.h"

namespace jet::detail {
namespace {

[[noreturn]] void corrupt(const std::string& what) { throw Error(Error::Kind::Corrupt, what); }

[[noreturn]] void tooFewBytes(const ColumnDef& column) {
    corrupt("column \"" + column.column.name + "\" holds too few bytes");
}

// Words come high first: 0, 0, 0, 12345 with scale 2 give unscaled 12345, that is 123.45. Needs 17
// bytes, which decodeField checks before the call.
Decimal decodeNumeric(std::span<const uint8_t> b, uint8_t scale) {
    unsigned __int128 magnitude = 0;
    for (int w = 0; w < 4; ++w) magnitude = (magnitude << 32) | get32(b.data() + 1 + 4 * w);
    Decimal d;
    d.unscaled = (b[0] & 0x80) ? -__int128(magnitude) : __int128(magnitude);
    d.scale = scale;
    return d;
}

}  // namespace

// Example with a var table: 40 bytes and 10 columns give a 2-byte mask at 38; a var count of 2 at
// 36 means 2 + 2 * 3 = 8 table bytes, so the data ends at 30.
RowImage::RowImage(bool hasVarColumns, std::span<const uint8_t> row) : row_(row) {
    if (row.size() < 2) corrupt("a row is too short");
    columnCount_ = get16(row.data());
    size_t maskLength = (size_t(columnCount_) + 7) / 8;
    // Must come before the subtraction below, which would wrap around for a row shorter than its
    // mask.
    if (row.size() < 2 + maskLength) corrupt("a row's null mask leaves the row");
    maskStart_ = row.size() - maskLength;
    trailerStart_ = maskStart_;
    if (hasVarColumns) {
        if (maskStart_ < 4) corrupt("a row's var table leaves the row");
        varCount_ = get16(row.data() + maskStart_ - 2);
        size_t tableBytes = 2 + 2 * (size_t(varCount_) + 1);
        if (maskStart_ < 2 + tableBytes) corrupt("a row's var table leaves the row");
        trailerStart_ = maskStart_ - tableBytes;
    }
}

void RowImage::leavesRow(const ColumnDef& column) {
    corrupt(column.column.fixedLength ? "column \"" + column.column.name + "\" leaves its row"
                                      : "column \"" + column.column.name + "\" has a var offset out of range");
}

RowLayout::RowLayout(const TableDef& def) : columns(def.columns), hasVarColumns(def.numVarCols > 0) {
    for (size_t i = 0; i < columns.size(); ++i) {
        const ColumnType type = columns[i].column.type;
        // A Boolean is only its mask bit and a long value's data lies elsewhere, so neither has a
        // short field to check.
        if (!isLongValue(type) && type != ColumnType::Boolean) shortColumns.push_back(i);
    }
}

void RowImage::checkShortFields(const RowLayout& layout) const {
    for (size_t position : layout.shortColumns) {
        const ColumnDef& column = layout.columns[position];
        auto bytes = field(column);
        // fixedSize is 0 for Text and Binary, so for them only the bounds check inside field()
        // counts. Null fields pass.
        if (bytes && bytes->size() < fixedSize(column.column.type)) tooFewBytes(column);
    }
}

Value decodeField(const ColumnDef& column, std::span<const uint8_t> b) {
    auto need = [&](size_t n) {
        if (b.size() < n) tooFewBytes(column);
    };
    switch (column.column.type) {
    case ColumnType::Boolean: return Value(true);
    case ColumnType::Byte: need(1); return Value(int64_t{b[0]});
    // The cast to int16_t restores the sign: stored 0xFFFF becomes -1, not 65535.
    case ColumnType::Integer: need(2); return Value(int64_t{int16_t(get16(b.data()))});
    case ColumnType::Long: need(4); return Value(int64_t{int32_t(get32(b.data()))});
    case ColumnType::Currency: need(8); return Value(Currency{int64_t(get64(b.data()))});
    case ColumnType::Single: need(4); return Value(getFloat(b.data()));
    case ColumnType::Double: need(8); return Value(getDouble(b.data()));
    case ColumnType::DateTime: need(8); return Value(DateTime{getDouble(b.data())});
    case ColumnType::GUID: {
        need(16);
        Guid g;
        std::copy(b.begin(), b.begin() + 16, g.bytes.begin());
        return Value(g);
    }
    case ColumnType::Numeric: need(17); return Value(decodeNumeric(b, column.column.scale));
    case ColumnType::Text: return Value(text::decodeStored(b.data(), b.size()));
    default: return Value(Bytes(b.begin(), b.end()));
    }
}

}  // namespace jet::detail
