#pragma once
// Usage maps: sets of page numbers stored as a row, either inline (type 0: start page and
// bitmap) or by reference (type 1: pointers to usage bitmap pages of type 0x05).
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "store/jet/pager.h"
#include "store/jet/tdef.h"

namespace jet::detail {

// A table's or a long-value column's map: a set bit means the page belongs to it.
class UsageMap {
public:
    static UsageMap load(Pager& pager, RowPointer where);

    const std::set<uint32_t>& pages() const { return pages_; }
    bool contains(uint32_t page) const { return pages_.count(page) != 0; }
    void add(uint32_t page);
    void remove(uint32_t page);
    void clear();
    bool dirty() const { return dirty_; }

    // Writes the set back into its row (same length). A set that no longer fits one inline
    // window becomes a reference map; its bitmap pages come from allocatePage.
    void store(Pager& pager, const std::function<uint32_t()>& allocatePage);

private:
    RowPointer where_;
    size_t rowLength_ = 0;
    std::vector<uint32_t> bitmapPages_;  // reference form: one per slot, 0 = none
    uint32_t start_ = 0;
    std::set<uint32_t> pages_;
    bool dirty_ = false;
};

// The file's map on page 1, row 0: a set bit means the page is free.
class GlobalUsageMap {
public:
    static GlobalUsageMap load(Pager& pager);

    // The lowest free page above `above` inside the file, or 0 when there is none.
    uint32_t findFree(uint32_t above, uint32_t pageCount) const;
    bool isFree(uint32_t page) const;
    void markUsed(uint32_t page);
    void markFree(uint32_t page);
    void store(Pager& pager);

private:
    void setBit(uint32_t page, bool free);
    uint32_t start_ = 0;
    std::vector<uint8_t> bits_;
    bool dirty_ = false;
};

}  // namespace jet::detail
