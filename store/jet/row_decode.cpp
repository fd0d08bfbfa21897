#include "store/jet/row_decode.h"

#include <string>

#include "store/jet/bytes.h"
#include "store/jet/error.h"
#include "store/jet/row_encode.h"
#include "store/jet/text_codec.h"

namespace jet::detail {
namespace {

[[noreturn]] void corrupt(const std::string& what) { throw Error(Error::Kind::Corrupt, what); }

Decimal decodeNumeric(std::span<const uint8_t> b, uint8_t scale) {
    unsigned __int128 magnitude = 0;
    for (int w = 0; w < 4; ++w) magnitude = (magnitude << 32) | get32(b.data() + 1 + 4 * w);
    Decimal d;
    d.unscaled = (b[0] & 0x80) ? -__int128(magnitude) : __int128(magnitude);
    d.scale = scale;
    return d;
}

}  // namespace

size_t storedSize(const ColumnDef& column) {
    size_t size = fixedSize(column.column.type);
    return size || column.column.type == ColumnType::Boolean ? size : column.column.length;
}

RowImage::RowImage(bool hasVarColumns, std::span<const uint8_t> row) : row_(row) {
    if (row.size() < 2) corrupt("a row is too short");
    columnCount_ = get16(row.data());
    size_t maskLength = (size_t(columnCount_) + 7) / 8;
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

std::optional<std::span<const uint8_t>> RowImage::field(const ColumnDef& column) const {
    if (!present(column)) return std::nullopt;
    if (column.column.fixedLength) {
        size_t start = 2 + size_t(column.fixedOffset), size = storedSize(column);
        if (start + size > trailerStart_) corrupt("column \"" + column.column.name + "\" leaves its row");
        return row_.subspan(start, size);
    }
    if (column.varIndex >= varCount_) return std::nullopt;
    auto entry = [&](size_t i) { return size_t(get16(row_.data() + maskStart_ - 4 - 2 * i)); };
    size_t start = entry(column.varIndex), end = entry(size_t(column.varIndex) + 1);
    if (start < 2 || start > end || end > trailerStart_)
        corrupt("column \"" + column.column.name + "\" has a var offset out of range");
    return row_.subspan(start, end - start);
}

RowLayout::RowLayout(const TableDef& def) : columns(def.columns), hasVarColumns(def.numVarCols > 0) {
    for (size_t i = 0; i < columns.size(); ++i) {
        const ColumnDef& column = columns[i];
        const ColumnType type = column.column.type;
        if (isLongValue(type) || type == ColumnType::Boolean) continue;
        // A fixed field's stored size is at least what its kind needs, so its end is its check.
        shortFields.push_back({i, column.column.fixedLength ? 2 + size_t(column.fixedOffset) + storedSize(column) : 0});
    }
}

void RowImage::checkShortFields(const RowLayout& layout) const {
    for (const RowLayout::Bound& bound : layout.shortFields) {
        const ColumnDef& column = layout.columns[bound.column];
        if (!present(column)) continue;
        bool inside;
        if (bound.fixedEnd) {
            inside = bound.fixedEnd <= trailerStart_;
        } else {
            if (column.varIndex >= varCount_) continue;
            const uint8_t* entry = row_.data() + maskStart_ - 4 - 2 * size_t(column.varIndex);
            const size_t start = get16(entry), end = get16(entry - 2);
            inside = start >= 2 && start <= end && end <= trailerStart_;
        }
        if (!inside) field(column);  // throws, naming the column
    }
}

Value decodeField(const ColumnDef& column, std::span<const uint8_t> b) {
    if (b.size() < fixedSize(column.column.type)) corrupt("column \"" + column.column.name + "\" holds too few bytes");
    switch (column.column.type) {
    case ColumnType::Boolean: return Value(true);
    case ColumnType::Byte: return Value(int64_t{b[0]});
    case ColumnType::Integer: return Value(int64_t{int16_t(get16(b.data()))});
    case ColumnType::Long: return Value(int64_t{int32_t(get32(b.data()))});
    case ColumnType::Currency: return Value(Currency{int64_t(get64(b.data()))});
    case ColumnType::Single: return Value(getFloat(b.data()));
    case ColumnType::Double: return Value(getDouble(b.data()));
    case ColumnType::DateTime: return Value(DateTime{getDouble(b.data())});
    case ColumnType::GUID: {
        Guid g;
        std::copy(b.begin(), b.begin() + 16, g.bytes.begin());
        return Value(g);
    }
    case ColumnType::Numeric: return Value(decodeNumeric(b, column.column.scale));
    case ColumnType::Text: return Value(text::decodeStored(b.data(), b.size()));
    default: return Value(Bytes(b.begin(), b.end()));
    }
}

}  // namespace jet::detail
