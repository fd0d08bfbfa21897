#pragma once
// The in-memory form of a table definition (TDEF) page chain: what the reader parses and
// what the database maker serialises. Field names follow the file's own layout.
#include <cstdint>
#include <string>
#include <vector>

#include "store/jet/database.h"

namespace jet::detail {

// Layout of a table definition: every page of the chain starts with an 8-byte header; the
// logical buffer starts with the table header, then the parts whose sizes follow.
inline constexpr size_t kTdefPageHeaderSize = 8;
inline constexpr size_t kTdefRowCountOffset = 0x10;
inline constexpr size_t kTdefAutoNumberOffset = 0x14;
inline constexpr size_t kTdefHeaderSize = 0x3F;
inline constexpr size_t kRealIndexCounterSize = 12;
inline constexpr size_t kColumnDescriptorSize = 25;
inline constexpr size_t kRealIndexDefSize = 52;
inline constexpr size_t kLogicalIndexDefSize = 28;

// A 32-bit page/row pointer as usage maps, long values and overflow rows store it:
// row number in the low byte, page number in the upper 24 bits.
struct RowPointer {
    uint32_t page = 0;
    uint8_t row = 0;
    static RowPointer fromRaw(uint32_t raw) { return {raw >> 8, uint8_t(raw & 0xFF)}; }
    uint32_t raw() const { return (page << 8) | row; }
    friend bool operator==(const RowPointer&, const RowPointer&) = default;
};

struct ColumnDef {
    Column column;             // name, type, declared length, precision/scale, fixed, autonumber
    uint16_t number = 0;       // bit in the null mask; unique, deleted columns included
    uint16_t varIndex = 0;     // slot in the row's var-offset table (variable columns)
    uint16_t fixedOffset = 0;  // offset inside the fixed area (fixed columns)
    uint16_t unknown09 = 0;    // descriptor bytes +0x09, kept as read
    uint8_t sortOrFormat[4] = {0x09, 0x04, 0x00, 0x00};  // +0x0B: LCID/sort, or precision/scale
    uint8_t flags = 0;         // +0x0F
    uint8_t extFlags = 0;      // +0x10 (0x01: compressed Unicode allowed)
    // Long-value columns: their own usage maps from the TDEF trailer (page 0 when absent).
    RowPointer lvOwnedMap, lvFreeMap;
};

struct RealIndexDef {
    uint32_t uniqueEntryCount = 0;
    struct KeyColumn {
        uint16_t number = 0xFFFF;  // column number, 0xFFFF for an unused slot
        uint8_t flags = 0;         // 0x01 ascending
    };
    KeyColumn keys[10];
    RowPointer usageMap;
    uint32_t rootPage = 0;
    uint8_t flags = 0;  // 0x01 unique, 0x02 ignore nulls, 0x08 required, 0x80 always
};

struct LogicalIndexDef {
    std::string name;
    uint32_t number = 0;
    uint32_t realIndex = 0;
    uint8_t fkTableType = 0;
    uint32_t fkOtherIndex = 0xFFFFFFFF;
    uint32_t fkOtherTdef = 0;
    uint8_t cascadeUpdates = 0, cascadeDeletes = 0;
    uint8_t type = 0;  // 0x01 primary key, 0x02 foreign key reference
};

struct TableDef {
    std::string name;          // from the catalog, not from the TDEF
    uint32_t firstPage = 0;    // the TDEF's first page
    std::vector<uint32_t> pages;  // the whole chain, first page first
    uint32_t rowCount = 0;
    uint32_t autoNumber = 0;
    uint8_t tableType = 0x4E;  // 'N' user, 'S' system
    uint16_t maxCols = 0;
    uint16_t numVarCols = 0;
    uint32_t numIdx = 0, numRealIdx = 0;
    RowPointer ownedPages, freeSpacePages;
    std::vector<ColumnDef> columns;  // in column-number order (the stored order)
    std::vector<RealIndexDef> realIndexes;
    std::vector<LogicalIndexDef> indexes;
};

// Parses a logical TDEF buffer (first page whole, then bytes 8.. of each continuation page).
// Throws Error(Corrupt) on any count, offset or length that leaves the buffer.
TableDef parseTableDef(const uint8_t* data, size_t size);

// Serialises a definition into a logical TDEF buffer (tdef_len bytes, ending in 0xFFFF);
// splitting it over pages is the caller's job.
std::vector<uint8_t> serializeTableDef(const TableDef& def);

}  // namespace jet::detail
