/*
 * Turns column values into byte strings whose plain byte-by-byte order is the order of the index.
 * indexKey walks the index's key columns, finds each one's value and joins the parts that
 * indexColumnKey returns. Each part is a flag byte, then the stored form from encodeField
 * rearranged by a helper for its type. Descending parts are mostly the ascending bytes inverted;
 * binary and GUID keys handle direction themselves.
 */
#include "store/jet/index_key.h"

#include <algorithm>

#include "store/jet/error.h"
#include "store/jet/row_encode.h"
#include "store/jet/sort_codes.h"

namespace jet::detail {
namespace {

constexpr uint8_t kAscending = 0x7F, kDescending = 0x80, kNullAscending = 0x00, kNullDescending = 0xFF;

void invert(Bytes& b, size_t from = 0) {
    for (size_t i = from; i < b.size(); ++i) b[i] = uint8_t(~b[i]);
}

// Stored little-endian bytes to big-endian.
Bytes reversed(const Bytes& stored) { return Bytes(stored.rbegin(), stored.rend()); }

// Flipping the sign bit puts negatives below positives: a 16-bit -1 is stored FF FF and becomes 7F
// FF, while 1 is stored 01 00 and becomes 80 01.
Bytes integerKey(const Bytes& stored) {
    Bytes key = reversed(stored);
    key[0] ^= 0x80;
    return key;
}

Bytes floatKey(const Bytes& stored) {
    Bytes key = reversed(stored);
    // A negative has all its bits flipped, so that a larger magnitude sorts lower; a positive only
    // gets its top bit set. As doubles, -2.0 starts 3F FF, -1.0 starts 40 0F and 1.0 starts BF F0.
    if (key[0] & 0x80) invert(key);
    else key[0] ^= 0x80;
    return key;
}

// Sign byte, then the 16 magnitude bytes most significant first (legacy numeric order).
Bytes numericKey(const Bytes& stored) {
    Bytes key(17);
    const bool negative = stored[0] & 0x80;
    // The four words keep their order; only the bytes inside each word are swapped.
    for (int word = 0; word < 4; ++word)
        for (int b = 0; b < 4; ++b) key[1 + 4 * word + b] = stored[1 + 4 * word + (3 - b)];
    if (negative) invert(key, 1);
    key[0] = negative ? 0x00 : 0xFF;
    return key;
}

// 8-byte segments, 0x09 after each full one that more data follows, the last padded and
// followed by its real length.
Bytes binaryKey(const Bytes& data, bool ascending) {
    // Ten bytes ascending give 18: eight data bytes, 09, two data bytes with six zeros, 02. Empty
    // data still gives one segment, eight zeros and 00.
    Bytes key;
    size_t at = 0;
    do {
        const size_t n = std::min<size_t>(8, data.size() - at);
        Bytes segment(data.begin() + at, data.begin() + at + n);
        segment.resize(8, 0);
        at += n;
        const bool last = at >= data.size();
        if (!ascending) invert(segment);
        key.insert(key.end(), segment.begin(), segment.end());
        // 09 is above every real length (0 to 8), so a longer value sorts after its own prefix.
        // Descending lengths are complemented to F7..FF while 09 stays as it is, which puts the
        // longer value first.
        key.push_back(last ? uint8_t(ascending ? n : ~n) : 0x09);
    } while (at < data.size());
    return key;
}

// The GUID's bytes in its textual (big-endian) order.
Bytes guidOrder(const Bytes& stored) {
    Bytes b = stored;
    std::reverse(b.begin(), b.begin() + 4);
    std::reverse(b.begin() + 4, b.begin() + 6);
    std::reverse(b.begin() + 6, b.begin() + 8);
    return b;
}

[[noreturn]] void refuse(const ColumnDef& column, const std::string& why) {
    throw Error(Error::Kind::Refused, "index on column \"" + column.column.name + "\": " + why);
}

}  // namespace

Bytes indexColumnKey(const ColumnDef& column, const Value& value, bool ascending) {
    const ColumnType type = column.column.type;
    if (type == ColumnType::Boolean) {
        const bool yes = value.is<bool>() && value.as<bool>();
        // A null counts as no here, so this branch must precede the null test. Ascending, yes is
        // 00 and no is FF, so yes sorts first.
        return {ascending ? kAscending : kDescending, uint8_t((yes == ascending) ? 0x00 : 0xFF)};
    }
    // A null is the flag byte alone: 00 sorts before any 7F part and FF after any 80 part.
    if (value.isNull()) return {ascending ? kNullAscending : kNullDescending};

    Bytes body;
    bool invertForDescending = true;
    switch (type) {
    case ColumnType::Byte: body = *encodeField(column, value); break;
    case ColumnType::Integer:
    case ColumnType::Long:
    case ColumnType::Currency: body = integerKey(*encodeField(column, value)); break;
    case ColumnType::Single:
    case ColumnType::Double:
    case ColumnType::DateTime: body = floatKey(*encodeField(column, value)); break;
    case ColumnType::Numeric:
        if (!ascending) refuse(column, "descending decimal keys are not supported");
        body = numericKey(*encodeField(column, value));
        break;
    case ColumnType::GUID:
        body = binaryKey(guidOrder(*encodeField(column, value)), ascending);
        // binaryKey has already applied the direction; inverting again would undo it and spoil the
        // 09 markers.
        invertForDescending = false;
        break;
    case ColumnType::Binary:
        body = binaryKey(*encodeField(column, value), ascending);
        invertForDescending = false;
        break;
    case ColumnType::Text:
    case ColumnType::Memo:
        if (!ascending) refuse(column, "descending text keys are not supported");
        if (!value.is<std::string>()) refuse(column, "value is not text");
        body = generalLegacyTextKey(value.as<std::string>());
        break;
    case ColumnType::OLE: refuse(column, "long binary columns cannot be indexed");
    case ColumnType::Boolean: break;
    }
    if (!ascending && invertForDescending) invert(body);
    Bytes key{ascending ? kAscending : kDescending};
    key.insert(key.end(), body.begin(), body.end());
    return key;
}

Bytes indexKey(const TableDef& def, const RealIndexDef& index, std::span<const Value> values) {
    Bytes key;
    for (const RealIndexDef::KeyColumn& k : index.keys) {
        // A slot numbered 0xFFFF adds nothing to the key.
        if (k.number == 0xFFFF) continue;
        auto it = std::find_if(def.columns.begin(), def.columns.end(),
                               [&](const ColumnDef& c) { return c.number == k.number; });
        if (it == def.columns.end())
            throw Error(Error::Kind::Corrupt, "table \"" + def.name + "\": index on a column that does not exist");
        // Column numbers may have gaps, and values go by position: with columns numbered 0, 2 and
        // 3, key column 3 takes values[2].
        const size_t at = size_t(it - def.columns.begin());
        if (at >= values.size()) throw Error(Error::Kind::Conversion, "table \"" + def.name + "\": too few values");
        Bytes part = indexColumnKey(*it, values[at], k.flags & 0x01);
        key.insert(key.end(), part.begin(), part.end());
    }
    return key;
}

}  // namespace jet::detail
