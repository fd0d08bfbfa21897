#pragma once
// Index leaf pages (type 0x04): entries packed from 0x1E0, their ends marked in a bitmap.
#include <cstdint>
#include <vector>

#include "store/jet/value.h"

namespace jet::detail {

inline constexpr size_t kIndexEntriesStart = 0x1E0;
inline constexpr size_t kMaxIndexEntryBytes = 3616;

struct IndexEntry {
    Bytes key;           // the key columns' bytes (index_key.h)
    uint32_t page = 0;   // the row the entry points at
    uint8_t row = 0;
    // Key bytes, then page, then row: the order Jet keeps entries in.
    friend bool operator<(const IndexEntry& a, const IndexEntry& b) {
        if (a.key != b.key) return a.key < b.key;
        return a.page != b.page ? a.page < b.page : a.row < b.row;
    }
};

// Stored size of a leaf entry: key, 3-byte big-endian page, row byte.
inline size_t leafEntrySize(const IndexEntry& e) { return e.key.size() + 4; }

// One leaf page holding entries (sorted here), without prefix compression. Throws
// Error(Refused) when they do not fit on one page.
Bytes buildLeafPage(uint32_t tdefPage, std::vector<IndexEntry> entries, uint32_t prevPage = 0,
                    uint32_t nextPage = 0);

}  // namespace jet::detail
