/*
 * Lays out a complete index leaf page in memory from a set of entries. They are sorted first, then
 * packed one after another, with a bit set for each entry's end, and the free byte count is filled
 * in last.
 */
#include "store/jet/index_page.h"

#include <algorithm>

#include "store/jet/bytes.h"
#include "store/jet/error.h"

namespace jet::detail {

Bytes buildLeafPage(uint32_t tdefPage, std::vector<IndexEntry> entries, uint32_t prevPage, uint32_t nextPage) {
    std::sort(entries.begin(), entries.end());
    Bytes page(kPageSize, 0);
    page[0] = 0x04;
    page[1] = 0x01;
    put32(&page[0x04], tdefPage);
    put32(&page[0x0C], prevPage);
    put32(&page[0x10], nextPage);
    size_t used = 0;
    for (const IndexEntry& e : entries) {
        const size_t size = leafEntrySize(e);
        if (used + size > kMaxIndexEntryBytes)
            throw Error(Error::Kind::Refused, "index entries do not fit on one index page");
        uint8_t* at = &page[kIndexEntriesStart + used];
        std::copy(e.key.begin(), e.key.end(), at);
        at += e.key.size();
        at[0] = uint8_t(e.page >> 16);
        at[1] = uint8_t(e.page >> 8);
        at[2] = uint8_t(e.page);
        at[3] = e.row;
        used += size;
        // The bit number is the offset just past the entry: a first entry of 13 bytes sets bit 5
        // of byte 0x1C. A full 3616 bytes uses byte 0x1DF, the last one before the entries.
        page[0x1B + used / 8] |= uint8_t(1u << (used % 8));
    }
    put16(&page[0x02], uint16_t(kPageSize - kIndexEntriesStart - used));
    return page;
}

}  // namespace jet::detail
