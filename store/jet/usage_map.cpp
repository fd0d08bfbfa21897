/*
 * Reads page-number bitmaps from rows, lets callers change them in memory and writes them back.
 * UsageMap expands its bits into a sorted set and chooses the stored form again in store(), while
 * GlobalUsageMap keeps the raw bits, where a set bit means free. Changes reach the pager only
 * through store(), which returns at once if nothing has changed. The order is therefore load,
 * change, store.
 */
#include "store/jet/usage_map.h"

#include <cstring>
#include <string>

#include "store/jet/data_page.h"
#include "store/jet/error.h"

namespace jet::detail {
namespace {

constexpr uint8_t kInlineMap = 0x00;
constexpr uint8_t kReferenceMap = 0x01;
constexpr uint8_t kBitmapPage = 0x05;
// One bit for each page, after the 4-byte header of the bitmap page.
constexpr uint32_t kPagesPerBitmapPage = (kPageSize - 4) * 8;
// The type byte and the 32-bit start page.
constexpr size_t kInlineHeader = 5;

[[noreturn]] void corrupt(const std::string& what) { throw Error(Error::Kind::Corrupt, what); }

std::span<const uint8_t> mapRow(Pager& pager, RowPointer where) {
    const uint8_t* page = pager.read(where.page);
    if (page[0] != kDataPage) corrupt("usage map on page " + std::to_string(where.page) + " is not on a data page");
    return rowBytes(page, where.row, where.page);
}

// Looks the row up again and compares its length, because the caller copies exactly that many
// bytes and a shorter row would let the copy run over its neighbours.
uint8_t* mapRowForWrite(Pager& pager, RowPointer where, size_t length) {
    uint8_t* page = pager.write(where.page);
    RowSlot slot = rowSlot(page, where.row, where.page);
    if (size_t(slot.end - slot.start) != length) corrupt("usage map row changed its length");
    return page + slot.start;
}

}  // namespace

UsageMap UsageMap::load(Pager& pager, RowPointer where) {
    UsageMap map;
    // The row's place and length are remembered, since store() writes back to the same row at the
    // same length.
    map.where_ = where;
    auto row = mapRow(pager, where);
    map.rowLength_ = row.size();
    if (row.empty()) corrupt("empty usage map on page " + std::to_string(where.page));
    if (row[0] == kInlineMap) {
        if (row.size() < kInlineHeader) corrupt("usage map on page " + std::to_string(where.page) + " is too short");
        map.start_ = get32(row.data() + 1);
        // Bits run from the lowest up. With start page 100, bit 3 of row[6] stands for page 100 +
        // 8 + 3 = 111.
        for (size_t i = kInlineHeader; i < row.size(); ++i)
            for (int b = 0; b < 8; ++b)
                if (row[i] & (1 << b)) map.pages_.insert(map.start_ + uint32_t((i - kInlineHeader) * 8 + b));
    } else if (row[0] == kReferenceMap) {
        size_t slots = (row.size() - 1) / 4;
        map.bitmapPages_.resize(slots);
        for (size_t s = 0; s < slots; ++s) {
            uint32_t bp = get32(row.data() + 1 + 4 * s);
            map.bitmapPages_[s] = bp;
            // An empty slot still holds its position, because the slot index s decides which range
            // of pages a bitmap covers.
            if (bp == 0) continue;
            const uint8_t* bitmap = pager.read(bp);
            if (bitmap[0] != kBitmapPage) corrupt("usage bitmap page " + std::to_string(bp) + " has the wrong type");
            for (size_t i = 4; i < kPageSize; ++i)
                for (int b = 0; b < 8; ++b)
                    if (bitmap[i] & (1 << b))
                        map.pages_.insert(uint32_t(s * kPagesPerBitmapPage + (i - 4) * 8 + size_t(b)));
        }
    } else {
        corrupt("usage map on page " + std::to_string(where.page) + " has unknown type " + std::to_string(row[0]));
    }
    return map;
}

// The map becomes dirty only if the set really changes; adding a page it already holds causes no
// write.
void UsageMap::add(uint32_t page) { dirty_ |= pages_.insert(page).second; }
void UsageMap::remove(uint32_t page) { dirty_ |= pages_.erase(page) != 0; }
void UsageMap::clear() {
    dirty_ |= !pages_.empty();
    pages_.clear();
}

void UsageMap::store(Pager& pager, const std::function<uint32_t()>& allocatePage) {
    if (!dirty_) return;
    const uint32_t capacity = uint32_t((rowLength_ - kInlineHeader) * 8);
    // No bitmap pages means the inline form. Once a map has reference slots it keeps that form,
    // even if the set shrinks again.
    if (bitmapPages_.empty() && rowLength_ >= kInlineHeader) {
        uint32_t start = start_;
        // The empty test guards the dereferences, and the lower bound keeps the unsigned
        // subtraction from wrapping.
        bool fits = pages_.empty() || (*pages_.begin() >= start && *pages_.rbegin() - start < capacity);
        if (!fits) {
            // Moves the window to the lowest page, rounded down to a multiple of 8: page 1003
            // gives start 1000. The set cannot be empty here, as an empty one already fits.
            start = *pages_.begin() & ~7u;
            fits = *pages_.rbegin() - start < capacity;
        }
        if (fits) {
            std::vector<uint8_t> row(rowLength_, 0);
            row[0] = kInlineMap;
            put32(row.data() + 1, start);
            for (uint32_t p : pages_) row[kInlineHeader + (p - start) / 8] |= uint8_t(1 << ((p - start) % 8));
            std::memcpy(mapRowForWrite(pager, where_, rowLength_), row.data(), rowLength_);
            start_ = start;
            dirty_ = false;
            return;
        }
        // The same row now holds pointers: a row of 69 bytes, with room for 512 inline bits, gives
        // 17 slots.
        bitmapPages_.assign((rowLength_ - 1) / 4, 0);  // becomes a reference map
    }
    size_t slots = bitmapPages_.size();
    // Checked before a page is allocated or written, so a set beyond the last slot leaves the
    // file's pages untouched by this call.
    if (!pages_.empty() && *pages_.rbegin() / kPagesPerBitmapPage >= slots)
        throw Error(Error::Kind::Refused, "the file is too large for a usage map");
    std::vector<std::vector<uint8_t>> bitmaps(slots);
    for (uint32_t p : pages_) {
        auto& bm = bitmaps[p / kPagesPerBitmapPage];
        if (bm.empty()) bm.assign(kPageSize - 4, 0);
        uint32_t k = p % kPagesPerBitmapPage;
        bm[k / 8] |= uint8_t(1 << (k % 8));
    }
    for (size_t s = 0; s < slots; ++s) {
        // Only a slot with neither pages nor a bitmap page is skipped. One that has lost all its
        // pages must still be rewritten, or its old bits would remain.
        if (bitmaps[s].empty() && bitmapPages_[s] == 0) continue;
        // The new number is kept in bitmapPages_, so a later store() reuses the page.
        if (bitmapPages_[s] == 0) bitmapPages_[s] = allocatePage();
        uint8_t* page = pager.write(bitmapPages_[s]);
        std::memset(page, 0, kPageSize);
        page[0] = kBitmapPage;
        page[1] = 0x01;
        if (!bitmaps[s].empty()) std::memcpy(page + 4, bitmaps[s].data(), bitmaps[s].size());
    }
    // The row comes after the loop because the numbers of newly allocated pages are known only
    // then.
    std::vector<uint8_t> row(rowLength_, 0);
    row[0] = kReferenceMap;
    for (size_t s = 0; s < slots; ++s) put32(row.data() + 1 + 4 * s, bitmapPages_[s]);
    std::memcpy(mapRowForWrite(pager, where_, rowLength_), row.data(), rowLength_);
    dirty_ = false;
}

GlobalUsageMap GlobalUsageMap::load(Pager& pager) {
    auto row = mapRow(pager, {1, 0});
    if (row.size() < kInlineHeader || row[0] != kInlineMap)
        throw Error(Error::Kind::Refused, "the file's global usage map is not of the inline kind; writes refused");
    GlobalUsageMap map;
    map.start_ = get32(row.data() + 1);
    map.bits_.assign(row.begin() + kInlineHeader, row.end());
    return map;
}

bool GlobalUsageMap::isFree(uint32_t page) const {
    // Pages outside the window, on either side, count as not free.
    if (page < start_) return false;
    uint32_t k = page - start_;
    if (k / 8 >= bits_.size()) return false;
    return bits_[k / 8] & (1 << (k % 8));
}

void GlobalUsageMap::setBit(uint32_t page, bool free) {
    if (page < start_) return;
    uint32_t k = page - start_;
    if (k / 8 >= bits_.size()) {
        // Pages past the window: grow it in 32-page steps; pages not yet in the file are free.
        bits_.resize((k / 32 + 1) * 4, 0xFF);
    }
    uint8_t mask = uint8_t(1 << (k % 8));
    bits_[k / 8] = free ? (bits_[k / 8] | mask) : (bits_[k / 8] & ~mask);
    dirty_ = true;
}

// Only searches: until the caller marks the result as used, the same call finds the same page
// again.
uint32_t GlobalUsageMap::findFree(uint32_t above, uint32_t pageCount) const {
    for (uint32_t p = std::max(above + 1, start_); p < pageCount; ++p) {
        uint32_t k = p - start_;
        if (k / 8 >= bits_.size()) break;
        if (bits_[k / 8] == 0) {
            // Goes to the last page of this byte, and the loop's ++p then enters the next one:
            // from bit 17 it jumps to 23 and resumes at 24.
            p = start_ + (k / 8) * 8 + 7;  // whole byte in use
            continue;
        }
        // Pages 0 and 1 are never handed out, so a result of 0 can only mean that none was found.
        if (isFree(p) && p > 1) return p;
    }
    return 0;
}

void GlobalUsageMap::markUsed(uint32_t page) { setBit(page, false); }
void GlobalUsageMap::markFree(uint32_t page) { setBit(page, true); }

void GlobalUsageMap::store(Pager& pager) {
    if (!dirty_) return;
    std::vector<uint8_t> row(kInlineHeader + bits_.size(), 0);
    row[0] = kInlineMap;
    put32(row.data() + 1, start_);
    std::memcpy(row.data() + kInlineHeader, bits_.data(), bits_.size());
    uint8_t* page = pager.write(1);
    RowSlot slot = rowSlot(page, 0, 1);
    // The row keeps its length unless setBit has grown the bitmap. A longer row has to go through
    // replaceRow, and if that fails the map stays dirty.
    if (size_t(slot.end - slot.start) == row.size()) {
        std::memcpy(page + slot.start, row.data(), row.size());
    } else if (!replaceRow(page, 0, row, slot.flags, 1)) {
        throw Error(Error::Kind::Refused, "the file has grown past what its global usage map can describe");
    }
    dirty_ = false;
}

}  // namespace jet::detail
