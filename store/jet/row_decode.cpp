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

RowImage::RowImage(const TableDef& def, std::span<const uint8_t> row) : row_(row) {
    if (row.size() < 2) corrupt("a row is too short");
    columnCount_ = get16(row.data());
    size_t maskLength = (size_t(columnCount_) + 7) / 8;
    if (row.size() < 2 + maskLength) corrupt("a row's null mask leaves the row");
    maskStart_ = row.size() - maskLength;
    trailerStart_ = maskStart_;
    if (def.numVarCols > 0) {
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

Value decodeField(const ColumnDef& column, std::span<const uint8_t> b) {
    auto need = [&](size_t n) {
        if (b.size() < n) corrupt("column \"" + column.column.name + "\" holds too few bytes");
    };
    switch (column.column.type) {
    case ColumnType::Boolean: return Value(true);
    case ColumnType::Byte: need(1); return Value(int64_t{b[0]});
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
