/*
 * Turns a TableDef into one contiguous buffer that parseTableDef can read back. Everything is
 * appended through a single Writer, so the order of the calls is the file layout, and a field
 * added, dropped or moved shifts all that follows it. Only header fields that depend on the final
 * size are patched at the end. One column order is shared by the descriptors, the names and the
 * long-value entries.
 */
#include <algorithm>
#include <cctype>
#include <numeric>

#include "store/jet/bytes.h"
#include "store/jet/error.h"
#include "store/jet/tdef.h"
#include "store/jet/text_codec.h"

namespace jet::detail {
namespace {

constexpr uint32_t kTdefMagic = 1625, kRealIndexMagic = 1923;
constexpr size_t kMaxNameChars = 64;

// Appends integers low byte first, so u16(0x1234) gives 34 12. The buffer is public because
// serializeTableDef patches it afterwards.
class Writer {
public:
    void u8(uint8_t v) { out.push_back(v); }
    void u16(uint16_t v) { out.push_back(uint8_t(v)); out.push_back(uint8_t(v >> 8)); }
    void u32(uint32_t v) { u16(uint16_t(v)); u16(uint16_t(v >> 16)); }
    void zeros(size_t n) { out.insert(out.end(), n, 0); }
    // The limit counts UTF-16 units, 128 bytes in all, so a character outside the 16-bit range
    // uses up two of the 64. The test comes before the first append.
    void name(const std::string& utf8) {
        Bytes ucs2 = text::toUcs2(utf8);
        if (ucs2.empty() || ucs2.size() > 2 * kMaxNameChars)
            throw Error(Error::Kind::Refused, "name \"" + utf8 + "\" must have 1 to 64 characters");
        u16(uint16_t(ucs2.size()));
        out.insert(out.end(), ucs2.begin(), ucs2.end());
    }
    Bytes out;
};

// The cast matters: std::tolower is undefined for negative char values, which UTF-8 bytes above
// 0x7F can be.
std::string folded(const std::string& s) {
    std::string f = s;
    for (char& c : f) c = char(std::tolower(static_cast<unsigned char>(c)));
    return f;
}

// Jet lists the columns of its own system tables by name; tables of users by number.
std::vector<size_t> descriptorOrder(const TableDef& def) {
    // Sorts positions rather than columns, so def stays untouched and several passes can follow
    // the same order.
    std::vector<size_t> order(def.columns.size());
    std::iota(order.begin(), order.end(), 0);
    if (def.tableType == 0x53)
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return folded(def.columns[a].column.name) < folded(def.columns[b].column.name);
        });
    return order;
}

// The fields must add up to kColumnDescriptorSize, 25 bytes, because the reader steps by that
// size.
void writeColumn(Writer& w, const ColumnDef& c) {
    w.u8(uint8_t(c.column.type));
    w.u32(kTdefMagic);
    w.u16(c.number);
    w.u16(c.varIndex);
    w.u16(c.unknown09);
    // For Numeric, precision and scale come from Column, and the bytes in sortOrFormat are
    // ignored.
    if (c.column.type == ColumnType::Numeric) {
        w.u8(c.column.precision);
        w.u8(c.column.scale);
        w.zeros(2);
    } else {
        for (uint8_t b : c.sortOrFormat) w.u8(b);
    }
    // Written as held: a change to fixedLength or autoNumber in Column does not reach this byte.
    w.u8(c.flags);
    w.u8(c.extFlags);
    w.zeros(4);
    w.u16(c.fixedOffset);
    w.u16(c.column.length);
}

// Adds up to 52 bytes: 4, ten key slots of 3, then 4 + 4 + 4 + 1 + 5.
void writeRealIndex(Writer& w, const RealIndexDef& r) {
    w.u32(kRealIndexMagic);
    for (const RealIndexDef::KeyColumn& k : r.keys) {
        w.u16(k.number);
        w.u8(k.number == 0xFFFF ? 0 : k.flags);
    }
    w.u32(r.usageMap.raw());
    w.u32(r.rootPage);
    w.zeros(4);
    w.u8(r.flags);
    w.zeros(5);
}

void writeLogicalIndex(Writer& w, const LogicalIndexDef& l) {
    w.u32(kTdefMagic);
    w.u32(l.number);
    w.u32(l.realIndex);
    w.u8(l.fkTableType);
    w.u32(l.fkOtherIndex);
    w.u32(l.fkOtherTdef);
    w.u8(l.cascadeUpdates);
    w.u8(l.cascadeDeletes);
    w.u8(l.type);
    w.zeros(4);
}

}  // namespace

std::vector<uint8_t> serializeTableDef(const TableDef& def) {
    Writer w;
    w.u8(0x02);
    w.u8(0x01);
    w.zeros(2);  // free space: depends on how the caller splits the buffer into pages
    w.u32(0);    // next page: likewise
    w.u32(0);    // tdef_len, set below
    w.u32(kTdefMagic);
    w.u32(def.rowCount);
    w.u32(def.autoNumber);
    w.u8(0x01);
    w.zeros(15);
    w.u8(def.tableType);
    w.u16(def.maxCols);
    w.u16(def.numVarCols);
    w.u16(uint16_t(def.columns.size()));
    // Both index counts come from the vectors, not from numIdx and numRealIdx, so they agree with
    // the records written below.
    w.u32(uint32_t(def.indexes.size()));
    w.u32(uint32_t(def.realIndexes.size()));
    w.u32(def.ownedPages.raw());
    w.u32(def.freeSpacePages.raw());

    for (const RealIndexDef& r : def.realIndexes) {
        w.u32(0);
        w.u32(r.uniqueEntryCount);
        w.u32(0);
    }
    const std::vector<size_t> order = descriptorOrder(def);
    for (size_t i : order) writeColumn(w, def.columns[i]);
    for (size_t i : order) w.name(def.columns[i].column.name);
    for (const RealIndexDef& r : def.realIndexes) writeRealIndex(w, r);
    for (const LogicalIndexDef& l : def.indexes) writeLogicalIndex(w, l);
    for (const LogicalIndexDef& l : def.indexes) w.name(l.name);
    for (size_t i : order) {
        const ColumnDef& c = def.columns[i];
        // Only long-value columns get a 10-byte entry, even when both map pointers are zero.
        if (!isLongValue(c.column.type)) continue;
        w.u16(c.number);
        w.u32(c.lvOwnedMap.raw());
        w.u32(c.lvFreeMap.raw());
    }
    w.u16(0xFFFF);

    // The length covers the whole buffer, including the header and the end mark, so it can be set
    // only now.
    put32(&w.out[0x08], uint32_t(w.out.size()));
    if (w.out.size() <= kPageSize) put16(&w.out[0x02], uint16_t(kPageSize - w.out.size() - 8));
    return w.out;
}

}  // namespace jet::detail
