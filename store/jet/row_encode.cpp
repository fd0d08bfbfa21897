#include "store/jet/row_encode.h"

#include <cmath>
#include <limits>

#include "store/jet/bytes.h"
#include "store/jet/error.h"
#include "store/jet/text_codec.h"

namespace jet::detail {
namespace {

[[noreturn]] void fail(const ColumnDef& column, const std::string& why) {
    throw Error(Error::Kind::Conversion, "column \"" + column.column.name + "\": " + why);
}

[[noreturn]] void wrongKind(const ColumnDef& column) {
    fail(column, std::string("value is not of the column's kind (") + typeName(column.column.type) + ")");
}

int64_t integerIn(const ColumnDef& column, const Value& value, int64_t lo, int64_t hi) {
    const int64_t* v = value.get<int64_t>();
    if (!v) wrongKind(column);
    if (*v < lo || *v > hi)
        fail(column, std::to_string(*v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return *v;
}

Bytes littleEndian(uint64_t v, size_t size) {
    Bytes out(size);
    for (size_t i = 0; i < size; ++i) out[i] = uint8_t(v >> (8 * i));
    return out;
}

double doubleOf(const ColumnDef& column, const Value& value) {
    if (const double* d = value.get<double>()) return *d;
    if (const float* f = value.get<float>()) return *f;
    if (const int64_t* i = value.get<int64_t>()) {
        if (std::llabs(*i) > (int64_t{1} << 53)) fail(column, std::to_string(*i) + " has no exact Double");
        return double(*i);
    }
    wrongKind(column);
}

Bytes encodeCurrency(const ColumnDef& column, const Value& value) {
    int64_t units;
    if (const Currency* c = value.get<Currency>()) {
        units = c->units;
    } else if (const int64_t* i = value.get<int64_t>()) {
        if (__builtin_mul_overflow(*i, int64_t{10000}, &units)) fail(column, "amount out of Currency range");
    } else {
        wrongKind(column);
    }
    return littleEndian(uint64_t(units), 8);
}

Bytes encodeSingle(const ColumnDef& column, const Value& value) {
    float f;
    if (const float* v = value.get<float>()) {
        f = *v;
    } else {
        double d = doubleOf(column, value);
        if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max()))
            fail(column, "number out of Single range");
        f = float(d);
    }
    Bytes out(4);
    putFloat(out.data(), f);
    return out;
}

Bytes encodeDouble(double d) {
    Bytes out(8);
    putDouble(out.data(), d);
    return out;
}

Bytes encodeDateTime(const ColumnDef& column, const Value& value) {
    const DateTime* dt = value.get<DateTime>();
    if (!dt) wrongKind(column);
    if (!std::isfinite(dt->days)) fail(column, "date is not a finite number of days");
    return encodeDouble(dt->days);
}

__int128 pow10(unsigned n) {
    __int128 p = 1;
    while (n--) p *= 10;
    return p;
}

// 17 bytes: sign, then the 128-bit magnitude as four little-endian words, high word first.
Bytes encodeNumeric(const ColumnDef& column, const Value& value) {
    const Decimal* d = value.get<Decimal>();
    if (!d) wrongKind(column);
    const unsigned scale = column.column.scale, precision = column.column.precision;
    if (precision < 1 || precision > 28 || scale > precision) fail(column, "bad precision or scale");
    bool negative = d->unscaled < 0;
    unsigned __int128 magnitude = negative ? (unsigned __int128)(-(d->unscaled + 1)) + 1 : d->unscaled;
    if (d->scale > scale) {
        unsigned __int128 divisor = (unsigned __int128)pow10(d->scale - scale);
        if (magnitude % divisor) fail(column, "more decimals than the column's " + std::to_string(scale));
        magnitude /= divisor;
    }
    const unsigned __int128 limit = (unsigned __int128)pow10(precision);
    for (unsigned k = d->scale; k < scale; ++k) {
        if (magnitude >= limit) break;
        magnitude *= 10;
    }
    if (magnitude >= limit) fail(column, "more than " + std::to_string(precision) + " digits");
    Bytes out(17);
    out[0] = negative && magnitude ? 0x80 : 0x00;
    for (int word = 0; word < 4; ++word) put32(&out[1 + 4 * word], uint32_t(magnitude >> (32 * (3 - word))));
    return out;
}

void checkTextLength(const ColumnDef& column, const std::string& s) {
    const size_t chars = text::utf16Length(s), limit = column.column.length / 2u;
    if (chars > limit)
        fail(column, "text of " + std::to_string(chars) + " characters exceeds the column's " +
                         std::to_string(limit));
}

Bytes encodeText(const ColumnDef& column, const Value& value) {
    const std::string* s = value.get<std::string>();
    if (!s) wrongKind(column);
    if (column.column.fixedLength) return text::toUcs2(paddedFixedText(column, *s));
    checkTextLength(column, *s);
    return text::encodeStored(*s, column.extFlags & 0x01);
}

Bytes encodeBinary(const ColumnDef& column, const Value& value) {
    const Bytes* b = value.get<Bytes>();
    if (!b) wrongKind(column);
    if (b->size() > column.column.length)
        fail(column, std::to_string(b->size()) + " bytes exceed the column's " +
                         std::to_string(column.column.length));
    return *b;
}

}  // namespace

std::string paddedFixedText(const ColumnDef& column, const std::string& text) {
    checkTextLength(column, text);
    return text + std::string(column.column.length / 2u - text::utf16Length(text), ' ');
}

std::optional<Bytes> encodeField(const ColumnDef& column, const Value& value) {
    const ColumnType type = column.column.type;
    if (type == ColumnType::Boolean) {
        if (value.isNull()) return std::nullopt;
        const bool* b = value.get<bool>();
        if (!b) wrongKind(column);
        return *b ? std::optional<Bytes>(Bytes{}) : std::nullopt;
    }
    if (value.isNull()) return std::nullopt;
    switch (type) {
    case ColumnType::Byte: return Bytes{uint8_t(integerIn(column, value, 0, 255))};
    case ColumnType::Integer: return littleEndian(uint64_t(integerIn(column, value, INT16_MIN, INT16_MAX)), 2);
    case ColumnType::Long: return littleEndian(uint64_t(integerIn(column, value, INT32_MIN, INT32_MAX)), 4);
    case ColumnType::Currency: return encodeCurrency(column, value);
    case ColumnType::Single: return encodeSingle(column, value);
    case ColumnType::Double: return encodeDouble(doubleOf(column, value));
    case ColumnType::DateTime: return encodeDateTime(column, value);
    case ColumnType::GUID: {
        const Guid* g = value.get<Guid>();
        if (!g) wrongKind(column);
        return Bytes(g->bytes.begin(), g->bytes.end());
    }
    case ColumnType::Numeric: return encodeNumeric(column, value);
    case ColumnType::Text: return encodeText(column, value);
    case ColumnType::Binary: return encodeBinary(column, value);
    case ColumnType::Memo:
    case ColumnType::OLE: fail(column, "long values are written through their own pages");
    case ColumnType::Boolean: break;
    }
    fail(column, "unsupported column type");
}

Bytes longValueData(const ColumnDef& column, const Value& value) {
    if (column.column.type == ColumnType::Memo) {
        const std::string* s = value.get<std::string>();
        if (!s) wrongKind(column);
        bool compress = (column.extFlags & 0x01) && text::utf16Length(*s) <= kMaxCompressedMemoChars;
        return text::encodeStored(*s, compress);
    }
    if (column.column.type == ColumnType::OLE) {
        const Bytes* b = value.get<Bytes>();
        if (!b) wrongKind(column);
        return *b;
    }
    fail(column, "not a long-value column");
}

Bytes buildRow(const TableDef& def, std::span<const std::optional<Bytes>> fields) {
    if (fields.size() != def.columns.size())
        throw Error(Error::Kind::Conversion, "table \"" + def.name + "\": " + std::to_string(fields.size()) +
                                                 " values for " + std::to_string(def.columns.size()) + " columns");
    size_t fixedArea = 0;
    std::vector<const Bytes*> varValues(def.numVarCols, nullptr);
    for (size_t i = 0; i < def.columns.size(); ++i) {
        const ColumnDef& c = def.columns[i];
        if (c.number >= def.maxCols) throw Error(Error::Kind::Corrupt, "column number beyond max_cols");
        if (c.column.type == ColumnType::Boolean) continue;
        if (c.column.fixedLength) {
            const size_t size = storedSize(c);
            fixedArea = std::max(fixedArea, size_t(c.fixedOffset) + size);
            if (fields[i] && fields[i]->size() != size) fail(c, "stored value has the wrong size");
        } else {
            if (c.varIndex >= def.numVarCols) throw Error(Error::Kind::Corrupt, "var index beyond num_var_cols");
            if (fields[i]) varValues[c.varIndex] = &*fields[i];
        }
    }

    size_t varBytes = 0;
    for (const Bytes* v : varValues) varBytes += v ? v->size() : 0;
    const size_t maskSize = (def.maxCols + 7) / 8;
    const size_t varTail = def.numVarCols ? 2 + 2 * size_t(def.numVarCols) + 2 : 0;
    const size_t length = 2 + fixedArea + varBytes + varTail + maskSize;
    if (length > kMaxRowSize)
        throw Error(Error::Kind::Conversion, "table \"" + def.name + "\": a row of " + std::to_string(length) +
                                                 " bytes exceeds the " + std::to_string(kMaxRowSize) +
                                                 " a row can hold");

    Bytes row(length, 0);
    put16(row.data(), def.maxCols);
    uint8_t* mask = row.data() + length - maskSize;
    for (size_t i = 0; i < def.columns.size(); ++i) {
        const ColumnDef& c = def.columns[i];
        if (!fields[i]) continue;
        mask[c.number / 8] |= uint8_t(1u << (c.number % 8));
        if (c.column.fixedLength && c.column.type != ColumnType::Boolean)
            std::copy(fields[i]->begin(), fields[i]->end(), row.begin() + 2 + c.fixedOffset);
    }
    if (!def.numVarCols) return row;

    // Var data in var-index order; entry v at end - mask - 4 - 2v, eod just below the last.
    size_t at = 2 + fixedArea;
    uint8_t* tail = row.data() + length - maskSize;
    put16(tail - 2, def.numVarCols);
    for (size_t v = 0; v < varValues.size(); ++v) {
        put16(tail - 4 - 2 * v, uint16_t(at));
        if (varValues[v]) {
            std::copy(varValues[v]->begin(), varValues[v]->end(), row.begin() + at);
            at += varValues[v]->size();
        }
    }
    put16(tail - 4 - 2 * varValues.size(), uint16_t(at));
    return row;
}

}  // namespace jet::detail
