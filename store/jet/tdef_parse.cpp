// Reading a logical TDEF buffer into a TableDef.
#include <algorithm>
#include <string>

#include "store/jet/bytes.h"
#include "store/jet/error.h"
#include "store/jet/tdef.h"
#include "store/jet/text_codec.h"

namespace jet::detail {
namespace {


// Walks the caller's buffer without copying it. It relies on pos_ <= size_, which keeps the
// unsigned subtraction size_ - pos_ from wrapping.
class Cursor {
public:
    Cursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // Compares n with what is left instead of forming pos_ + n, so a huge n cannot overflow its
    // way past the test.
    const uint8_t* take(size_t n, const char* what) {
        if (n > size_ - pos_) throw Error(Error::Kind::Corrupt, std::string("table definition is cut short in ") + what);
        const uint8_t* p = data_ + pos_;
        pos_ += n;
        return p;
    }
    // The 16-bit prefix counts bytes, not characters: "Id" is stored as 04 00 49 00 64 00.
    std::string name(const char* what) {
        uint16_t len = get16(take(2, what));
        const uint8_t* p = take(len, what);
        return text::fromUcs2(p, len);
    }
    size_t remaining() const { return size_ - pos_; }
    // Has no range check; parseTableDef compares size with kTdefHeaderSize before its one call.
    void seek(size_t pos) { pos_ = pos; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Runs before each resize, so a damaged count fails here rather than asking for a giant
// allocation. The 64-bit count keeps its product with the record size from overflowing.
void requireCount(uint64_t count, size_t each, const Cursor& cur, const char* what) {
    if (count * each > cur.remaining())
        throw Error(Error::Kind::Corrupt, std::string("table definition has too many ") + what);
}

}  // namespace

// Leaves name, firstPage and pages at their defaults, since nothing read from the buffer fills
// them.
TableDef parseTableDef(const uint8_t* data, size_t size) {
    // The last header field ends at 0x3B + 4 = 0x3F, so this one size test covers all the
    // fixed-offset reads below.
    if (size < kTdefHeaderSize || data[0] != 0x02) throw Error(Error::Kind::Corrupt, "not a table definition page");
    TableDef def;
    def.rowCount = get32(data + 0x10);
    def.autoNumber = get32(data + 0x14);
    def.tableType = data[0x28];
    def.maxCols = get16(data + 0x29);
    def.numVarCols = get16(data + 0x2B);
    uint16_t numCols = get16(data + 0x2D);
    def.numIdx = get32(data + 0x2F);
    def.numRealIdx = get32(data + 0x33);
    def.ownedPages = RowPointer::fromRaw(get32(data + 0x37));
    def.freeSpacePages = RowPointer::fromRaw(get32(data + 0x3B));

    Cursor cur(data, size);
    cur.seek(kTdefHeaderSize);
    // Each real index takes 12 bytes here and another 52 after the column names; both are charged
    // at once, so 3 indexes need 192 bytes.
    requireCount(def.numRealIdx, kRealIndexCounterSize + kRealIndexDefSize, cur, "indexes");
    def.realIndexes.resize(def.numRealIdx);
    for (auto& ri : def.realIndexes) ri.uniqueEntryCount = get32(cur.take(kRealIndexCounterSize, "index counters") + 4);

    requireCount(numCols, kColumnDescriptorSize, cur, "columns");
    def.columns.resize(numCols);
    for (auto& col : def.columns) {
        const uint8_t* d = cur.take(kColumnDescriptorSize, "column descriptors");
        col.column.type = ColumnType(d[0]);
        col.number = get16(d + 0x05);
        col.varIndex = get16(d + 0x07);
        col.unknown09 = get16(d + 0x09);
        std::copy(d + 0x0B, d + 0x0F, col.sortOrFormat);
        col.flags = d[0x0F];
        col.extFlags = d[0x10];
        col.fixedOffset = get16(d + 0x15);
        col.column.length = get16(d + 0x17);
        col.column.fixedLength = col.flags & 0x01;
        col.column.autoNumber = (col.flags & 0x04) || (col.flags & 0x40);
        if (col.column.type == ColumnType::Numeric) {
            col.column.precision = col.sortOrFormat[0];
            col.column.scale = col.sortOrFormat[1];
        }
    }
    // Names form a separate run in descriptor order, so the columns must not be sorted before this
    // loop.
    for (auto& col : def.columns) col.column.name = cur.name("column names");

    for (auto& ri : def.realIndexes) {
        const uint8_t* d = cur.take(kRealIndexDefSize, "index definitions");
        // Ten slots of 3 bytes start at +4: slot 2 has its number at +10 and its flags at +12, and
        // the last slot ends at 0x22, where the usage map pointer begins.
        for (int k = 0; k < 10; ++k) {
            ri.keys[k].number = get16(d + 4 + 3 * k);
            ri.keys[k].flags = d[4 + 3 * k + 2];
        }
        ri.usageMap = RowPointer::fromRaw(get32(d + 0x22));
        ri.rootPage = get32(d + 0x26);
        ri.flags = d[0x2E];
    }
    requireCount(def.numIdx, kLogicalIndexDefSize, cur, "logical indexes");
    def.indexes.resize(def.numIdx);
    for (auto& li : def.indexes) {
        const uint8_t* d = cur.take(kLogicalIndexDefSize, "logical index definitions");
        li.number = get32(d + 0x04);
        li.realIndex = get32(d + 0x08);
        li.fkTableType = d[0x0C];
        li.fkOtherIndex = get32(d + 0x0D);
        li.fkOtherTdef = get32(d + 0x11);
        li.cascadeUpdates = d[0x15];
        li.cascadeDeletes = d[0x16];
        li.type = d[0x17];
    }
    for (auto& li : def.indexes) li.name = cur.name("index names");

    // Long-value column usage maps; files converted from older formats may lack them.
    while (cur.remaining() >= 2) {
        uint16_t number = get16(cur.take(2, "long-value maps"));
        // The end mark stops the list; without one, the loop ends once fewer than two bytes
        // remain.
        if (number == 0xFFFF) break;
        const uint8_t* d = cur.take(8, "long-value maps");
        // Entries name a column by number, not by position. One that matches no column is read and
        // dropped.
        for (auto& col : def.columns) {
            if (col.number == number) {
                col.lvOwnedMap = RowPointer::fromRaw(get32(d));
                col.lvFreeMap = RowPointer::fromRaw(get32(d + 4));
            }
        }
    }

    std::stable_sort(def.columns.begin(), def.columns.end(),
                     [](const ColumnDef& a, const ColumnDef& b) { return a.number < b.number; });
    // Sorting has put equal numbers side by side, so comparing neighbours finds every duplicate.
    for (size_t i = 1; i < def.columns.size(); ++i)
        if (def.columns[i].number == def.columns[i - 1].number)
            throw Error(Error::Kind::Corrupt, "table definition has two columns numbered " +
                                                  std::to_string(def.columns[i].number));
    return def;
}

}  // namespace jet::detail
