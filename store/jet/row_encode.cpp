/*
 * Turns values into the bytes a row stores and puts those bytes together as a row. writeField
 * checks a value against its column and writes it into the caller's room; encodeField does the
 * same into a buffer of its own. RowWriter sorts the columns by kind once, then layout asks a
 * callback for each field, which build feeds from values and buildFrom from bytes already encoded.
 * Memo and OLE content comes from longValueData, and their fields in the row are supplied by the
 * caller. A RowWriter reuses its scratch buffer, mask and offsets, so it can build only one row at
 * a time.
 */
#include "store/jet/row_encode.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "store/jet/bytes.h"
#include "store/jet/error.h"
#include "store/jet/text_codec.h"

namespace jet::detail {
namespace {

using text::kNoRoom;

[[noreturn]] void fail(const ColumnDef& column, const std::string& why) {
    throw Error(Error::Kind::Conversion, "column \"" + column.column.name + "\": " + why);
}

[[noreturn]] void wrongKind(const ColumnDef& column) {
    fail(column, std::string("value is not of the column's kind (") + typeName(column.column.type) + ")");
}

// Both bounds are inclusive. Only a value held as int64_t is taken: a double is refused even when
// it is a whole number.
int64_t integerIn(const ColumnDef& column, const Value& value, int64_t lo, int64_t hi) {
    const int64_t* v = value.get<int64_t>();
    if (!v) wrongKind(column);
    if (*v < lo || *v > hi)
        fail(column, std::to_string(*v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return *v;
}

double doubleOf(const ColumnDef& column, const Value& value) {
    if (const double* d = value.get<double>()) return *d;
    if (const float* f = value.get<float>()) return *f;
    if (const int64_t* i = value.get<int64_t>()) {
        // A Double has 53 significant bits, so 9007199254740993 (2^53 + 1) would turn into its
        // neighbour. Larger integers are all refused, even those that happen to be exact.
        if (std::llabs(*i) > (int64_t{1} << 53)) fail(column, std::to_string(*i) + " has no exact Double");
        return double(*i);
    }
    wrongKind(column);
}

int64_t currencyUnits(const ColumnDef& column, const Value& value) {
    int64_t units;
    if (const Currency* c = value.get<Currency>()) {
        units = c->units;
    } else if (const int64_t* i = value.get<int64_t>()) {
        // Currency counts ten-thousandths, so the integer 12 becomes 120000 units. The
        // multiplication is checked because integers beyond about 922 trillion do not fit.
        if (__builtin_mul_overflow(*i, int64_t{10000}, &units)) fail(column, "amount out of Currency range");
    } else {
        wrongKind(column);
    }
    return units;
}

float singleOf(const ColumnDef& column, const Value& value) {
    if (const float* v = value.get<float>()) return *v;
    double d = doubleOf(column, value);
    // Only finite numbers are held to the range; infinities and NaN pass through as they are. Loss
    // of precision within the range is accepted.
    if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max()))
        fail(column, "number out of Single range");
    return float(d);
}

double dateDays(const ColumnDef& column, const Value& value) {
    const DateTime* dt = value.get<DateTime>();
    if (!dt) wrongKind(column);
    if (!std::isfinite(dt->days)) fail(column, "date is not a finite number of days");
    return dt->days;
}

// The result fits for n up to 38; a column's precision asks for at most 28.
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
    // The lowest 128-bit value has no positive counterpart, so one is added before negating and
    // given back in unsigned arithmetic: -5 becomes 4, then 5.
    unsigned __int128 magnitude = negative ? (unsigned __int128)(-(d->unscaled + 1)) + 1 : d->unscaled;
    if (d->scale > scale) {
        unsigned __int128 divisor = (unsigned __int128)pow10(d->scale - scale);
        // Decimals may be dropped only when they are zero: for a column of scale 1, 1.50 (150,
        // scale 2) becomes 15, while 1.55 is refused.
        if (magnitude % divisor) fail(column, "more decimals than the column's " + std::to_string(scale));
        magnitude /= divisor;
    }
    const unsigned __int128 limit = (unsigned __int128)pow10(precision);
    for (unsigned k = d->scale; k < scale; ++k) {
        // Stopping at the limit keeps the multiplication from overflowing: below 10^28, one more
        // factor of ten still fits in 128 bits. The magnitude left here then fails the digit check
        // after the loop.
        if (magnitude >= limit) break;
        magnitude *= 10;
    }
    if (magnitude >= limit) fail(column, "more than " + std::to_string(precision) + " digits");
    Bytes out(17);
    out[0] = negative && magnitude ? 0x80 : 0x00;
    // A magnitude of 5 gives three zero words and then 05 00 00 00 in bytes 13 to 16.
    for (int word = 0; word < 4; ++word) put32(&out[1 + 4 * word], uint32_t(magnitude >> (32 * (3 - word))));
    return out;
}

void checkTextLength(const ColumnDef& column, size_t chars) {
    // The column's length is in bytes and a UTF-16 unit takes two, so a length of 100 allows 50
    // characters.
    const size_t limit = column.column.length / 2u;
    if (chars > limit)
        fail(column, "text of " + std::to_string(chars) + " characters exceeds the column's " +
                         std::to_string(limit));
}

size_t writeText(const ColumnDef& column, const Value& value, uint8_t* out, size_t room) {
    const std::string* s = value.get<std::string>();
    if (!s) wrongKind(column);
    // Fixed text fills its whole width with padding and is stored as plain UCS-2, whatever the
    // column's compression flag says.
    if (column.column.fixedLength) {
        const Bytes ucs2 = text::toUcs2(paddedFixedText(column, *s));
        if (ucs2.size() > room) return kNoRoom;
        std::memcpy(out, ucs2.data(), ucs2.size());
        return ucs2.size();
    }
    size_t chars = 0;
    // Room for what fits the column; longer text is a refusal of its own.
    const size_t written = text::writeStored(*s, column.extFlags & 0x01, out, std::min(room, size_t(column.column.length) + 2), &chars);
    // No room can mean text too long for the column or a row that is full. The length check throws
    // in the first case, so kNoRoom is returned only for the second.
    if (written == kNoRoom) {
        checkTextLength(column, text::utf16Length(*s));
        return kNoRoom;
    }
    // Fitting in the room does not prove the length, since compressed text takes fewer than two
    // bytes a character.
    checkTextLength(column, chars);
    return written;
}

size_t writeBinary(const ColumnDef& column, const Value& value, uint8_t* out, size_t room) {
    const Bytes* b = value.get<Bytes>();
    if (!b) wrongKind(column);
    // Exceeding the column is the value's fault and throws; exceeding the room is left to the
    // caller, who knows what the room stands for.
    if (b->size() > column.column.length)
        fail(column, std::to_string(b->size()) + " bytes exceed the column's " +
                         std::to_string(column.column.length));
    if (b->size() > room) return kNoRoom;
    // An empty vector's data() may be null, which memcpy does not allow even for zero bytes.
    if (!b->empty()) std::memcpy(out, b->data(), b->size());
    return b->size();
}

// A value of `size` little-endian bytes.
size_t writeWhole(uint64_t v, size_t size, uint8_t* out, size_t room) {
    if (size > room) return kNoRoom;
    // Negative numbers arrive as 64-bit two's complement, and their low bytes are the same number
    // in the smaller size: -2 in two bytes is FE FF.
    for (size_t i = 0; i < size; ++i) out[i] = uint8_t(v >> (8 * i));
    return size;
}

size_t writeDouble(double d, uint8_t* out, size_t room) {
    if (room < 8) return kNoRoom;
    putDouble(out, d);
    return 8;
}

size_t copyField(const Bytes& field, uint8_t* out, size_t room) {
    if (field.size() > room) return kNoRoom;
    if (!field.empty()) std::memcpy(out, field.data(), field.size());
    return field.size();
}

}  // namespace

std::string paddedFixedText(const ColumnDef& column, const std::string& text) {
    const size_t chars = text::utf16Length(text);
    // Throws for longer text, so the subtraction below cannot wrap. With a length of 20, "abc"
    // gets 7 spaces.
    checkTextLength(column, chars);
    return text + std::string(column.column.length / 2u - chars, ' ');
}

// Returns the number of bytes written, kNullField for a null, or kNoRoom when a valid value does
// not fit. A value the column cannot hold throws instead. Zero is a real size, so callers must
// compare with the two constants and not test for zero.
size_t writeField(const ColumnDef& column, const Value& value, uint8_t* out, size_t room) {
    const ColumnType type = column.column.type;
    if (type == ColumnType::Boolean) {
        if (value.isNull()) return kNullField;
        const bool* b = value.get<bool>();
        if (!b) wrongKind(column);
        // A Boolean has no bytes of its own. Yes returns size 0, which makes layout set the mask
        // bit; No and null both leave it clear and cannot be told apart in the row.
        return *b ? 0 : kNullField;
    }
    if (value.isNull()) return kNullField;
    switch (type) {
    case ColumnType::Byte: return writeWhole(uint64_t(integerIn(column, value, 0, 255)), 1, out, room);
    case ColumnType::Integer: return writeWhole(uint64_t(integerIn(column, value, INT16_MIN, INT16_MAX)), 2, out, room);
    case ColumnType::Long: return writeWhole(uint64_t(integerIn(column, value, INT32_MIN, INT32_MAX)), 4, out, room);
    case ColumnType::Currency: return writeWhole(uint64_t(currencyUnits(column, value)), 8, out, room);
    case ColumnType::Single: {
        const float f = singleOf(column, value);
        if (room < 4) return kNoRoom;
        putFloat(out, f);
        return 4;
    }
    case ColumnType::Double: return writeDouble(doubleOf(column, value), out, room);
    case ColumnType::DateTime: return writeDouble(dateDays(column, value), out, room);
    case ColumnType::GUID: {
        const Guid* g = value.get<Guid>();
        if (!g) wrongKind(column);
        if (room < 16) return kNoRoom;
        std::memcpy(out, g->bytes.data(), 16);
        return 16;
    }
    case ColumnType::Numeric: {
        const Bytes n = encodeNumeric(column, value);
        if (n.size() > room) return kNoRoom;
        std::memcpy(out, n.data(), n.size());
        return n.size();
    }
    case ColumnType::Text: return writeText(column, value, out, room);
    case ColumnType::Binary: return writeBinary(column, value, out, room);
    case ColumnType::Memo:
    case ColumnType::OLE: fail(column, "long values are written through their own pages");
    case ColumnType::Boolean: break;
    }
    return kNullField;
}

std::optional<Bytes> encodeField(const ColumnDef& column, const Value& value) {
    // The 64 bytes cover the kinds of set size, the largest being Numeric with 17; the column's
    // length covers Text and Binary.
    Bytes out(std::max<size_t>(64, size_t(column.column.length) + 2));
    const size_t n = writeField(column, value, out.data(), out.size());
    if (n == kNullField) return std::nullopt;
    if (n == kNoRoom) fail(column, "value too large");
    // An empty result is not a null: a Boolean Yes and a zero-length Binary both end up here with
    // n = 0.
    out.resize(n);
    return out;
}

Bytes longValueData(const ColumnDef& column, const Value& value) {
    if (column.column.type == ColumnType::Memo) {
        const std::string* s = value.get<std::string>();
        if (!s) wrongKind(column);
        // Text over the limit is stored uncompressed even when the column allows compression.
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

RowWriter::RowWriter(const TableDef& def)
    : name_(def.name), columns_(def.columns), maxCols_(def.maxCols), varOrder_(def.numVarCols, -1),
      offsets_(def.numVarCols), mask_((def.maxCols + 7) / 8), scratch_(kMaxRowSize) {
    for (size_t i = 0; i < columns_.size(); ++i) {
        const ColumnDef& c = columns_[i];
        // The mask has one bit per number below maxCols, rounded up to whole bytes (10 columns
        // take 2), so a higher number could set a bit outside it.
        if (c.number >= def.maxCols) throw Error(Error::Kind::Corrupt, "column number beyond max_cols");
        if (c.column.type == ColumnType::Boolean) {
            booleans_.push_back(i);
        } else if (c.column.fixedLength) {
            fixed_.push_back(i);
            // The area reaches to the farthest end of a fixed field, whatever the columns' order:
            // 4 bytes at offset 0 and 8 bytes at offset 8 make 16, gap included.
            fixedArea_ = std::max(fixedArea_, size_t(c.fixedOffset) + storedSize(c));
        } else {
            if (c.varIndex >= def.numVarCols) throw Error(Error::Kind::Corrupt, "var index beyond num_var_cols");
            // A slot that no column claims keeps its -1, and layout gives it an empty range.
            varOrder_[c.varIndex] = int(i);
        }
    }
}

// The row: column count, the fixed area, the var data in var-index order, eod, the var
// table reversed, the var count, the null mask. It is put together in a buffer of the
// largest row: field(i, at, room) writes column i's bytes there and returns how many, or
// kNullField when its mask bit stays clear, or kNoRoom.
template <class Field> void RowWriter::layout(Field&& field, Bytes& row) {
    auto tooLong = [&]() -> void {
        throw Error(Error::Kind::Conversion, "table \"" + name_ + "\": the row is larger than the " +
                                                 std::to_string(kMaxRowSize) + " bytes a row can hold");
    };
    // Two bytes per var slot, plus two each for eod and the var count: 3 slots and a 2-byte mask
    // make 12. A table without var slots has the mask alone.
    const size_t trailer = (varOrder_.empty() ? 0 : 2 * varOrder_.size() + 4) + mask_.size();
    // Checked before end is computed, so that end cannot fall below the start of the var data.
    if (2 + fixedArea_ + trailer > kMaxRowSize) tooLong();
    uint8_t* const base = scratch_.data();
    const size_t end = kMaxRowSize - trailer;  // where the data must stop
    // The buffer still holds the previous row, and null fixed fields and gaps are not written
    // below, so they must be cleared here.
    std::memset(base, 0, 2 + fixedArea_);
    // This is the table's maxCols, not the number of columns in use, so that it agrees with the
    // size of the mask.
    put16(base, maxCols_);
    std::fill(mask_.begin(), mask_.end(), 0);
    auto present = [&](size_t i) { mask_[columns_[i].number / 8] |= uint8_t(1u << (columns_[i].number % 8)); };
    size_t at = 2 + fixedArea_;
    for (size_t i : fixed_) {
        // Written after the fixed area for a moment, then moved into its place.
        const size_t n = field(i, base + at, end - at);
        if (n == kNullField) continue;
        if (n == kNoRoom) tooLong();
        const ColumnDef& c = columns_[i];
        // A reader takes a fixed field's width from its column, so other sizes cannot be stored.
        // This matters most for buildFrom, whose bytes come ready-made.
        if (n != storedSize(c)) fail(c, "stored value has the wrong size");
        std::memmove(base + 2 + c.fixedOffset, base + at, n);
        present(i);
    }
    // Only the mask records a Boolean, so at does not move. With buildFrom, a field that is there
    // means Yes, whatever its bytes.
    for (size_t i : booleans_)
        if (field(i, base + at, end - at) != kNullField) present(i);
    for (size_t v = 0; v < varOrder_.size(); ++v) {
        // Recorded before the slot is looked at, because a field ends where the next one starts: a
        // null or unclaimed slot must still have an offset, equal to the next one.
        offsets_[v] = uint16_t(at);
        if (varOrder_[v] < 0) continue;
        const size_t n = field(size_t(varOrder_[v]), base + at, end - at);
        if (n == kNullField) continue;
        if (n == kNoRoom) tooLong();
        at += n;
        present(size_t(varOrder_[v]));
    }
    uint8_t* t = base + at;
    if (!varOrder_.empty()) {
        put16(t, uint16_t(at));  // eod
        // With a 4-byte fixed area and var fields of 3 and 5 bytes, the data starts at 6, the
        // offsets are 6 and 9, and eod is 14. The trailer then reads 14, 9, 6, 2, so slot 0 lies
        // next to the count, where RowImage::field looks for it.
        for (size_t v = varOrder_.size(); v-- > 0;) put16(t += 2, offsets_[v]);
        put16(t += 2, uint16_t(varOrder_.size()));
        t += 2;
    }
    std::memcpy(t, mask_.data(), mask_.size());
    // The caller's row is changed only here, so a throw earlier leaves it as it was.
    row.assign(base, t + mask_.size());
}

// Values are matched to columns by position in the definition, not by column number.
void RowWriter::build(std::span<const Value> values, std::span<const std::optional<Bytes>> longFields, Bytes& row) {
    if (values.size() != columns_.size())
        throw Error(Error::Kind::Conversion, "table \"" + name_ + "\": " + std::to_string(values.size()) +
                                                 " values for " + std::to_string(columns_.size()) + " columns");
    layout(
        [&](size_t i, uint8_t* out, size_t room) {
            // For a long column values[i] is not looked at: its field comes from longFields, which
            // may be shorter than the columns, and a missing entry counts as null.
            if (!isLongValue(columns_[i].column.type)) return writeField(columns_[i], values[i], out, room);
            if (i >= longFields.size() || !longFields[i]) return kNullField;
            return copyField(*longFields[i], out, room);
        },
        row);
}

// The fields are taken as already encoded, with nullopt for null. No value is checked against its
// kind here; layout still checks the width of fixed fields and the size of the row.
void RowWriter::buildFrom(std::span<const std::optional<Bytes>> fields, Bytes& row) {
    if (fields.size() != columns_.size())
        throw Error(Error::Kind::Conversion, "table \"" + name_ + "\": " + std::to_string(fields.size()) +
                                                 " values for " + std::to_string(columns_.size()) + " columns");
    layout([&](size_t i, uint8_t* out, size_t room) { return fields[i] ? copyField(*fields[i], out, room) : kNullField; },
           row);
}

// Sets up a whole RowWriter for one row. For many rows of a table, keeping one writer saves
// sorting the columns and allocating the buffers each time.
Bytes buildRow(const TableDef& def, std::span<const std::optional<Bytes>> fields) {
    Bytes row;
    RowWriter(def).buildFrom(fields, row);
    return row;
}

}  // namespace jet::detail
