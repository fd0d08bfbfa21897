#include "store/jet/data_page.h"

#include <cstring>
#include <string>
#include <vector>

#include "store/jet/bytes.h"
#include "store/jet/error.h"

namespace jet::detail {
namespace {

uint16_t entry(const uint8_t* page, unsigned row) { return get16(page + kDataPageHeader + 2 * row); }

void writeFreeSpace(uint8_t* page) { put16(page + 2, uint16_t(freeSpace(page))); }

}  // namespace

unsigned rowCount(const uint8_t* page) { return get16(page + 12); }
uint32_t pageOwner(const uint8_t* page) { return get32(page + 4); }

RowSlot rowSlot(const uint8_t* page, unsigned row, uint32_t pageNumber) {
    unsigned n = rowCount(page);
    // Checks the row number and the whole offset table first, since the entry is read from the
    // page right after.
    if (row >= n || kDataPageHeader + 2 * n > kPageSize)
        throw Error(Error::Kind::Corrupt, "row " + std::to_string(row) + " of page " + std::to_string(pageNumber) +
                                              " does not exist");
    RowSlot s;
    uint16_t e = entry(page, row);
    s.flags = e & ~kRowOffsetMask;
    s.start = e & kRowOffsetMask;
    // Row 0 ends at the page end. Deleted rows count as neighbours too, because their entries
    // still hold offsets.
    s.end = row == 0 ? uint16_t(kPageSize) : uint16_t(entry(page, row - 1) & kRowOffsetMask);
    // Equal start and end is allowed: it is how replaceRow leaves a deleted row.
    if (s.start < kDataPageHeader + 2 * n || s.start > s.end || s.end > kPageSize)
        throw Error(Error::Kind::Corrupt, "row offset of row " + std::to_string(row) + " on page " +
                                              std::to_string(pageNumber) + " is out of range");
    return s;
}

std::span<const uint8_t> rowBytes(const uint8_t* page, unsigned row, uint32_t pageNumber) {
    RowSlot s = rowSlot(page, row, pageNumber);
    return {page + s.start, size_t(s.end - s.start)};
}

size_t freeSpace(const uint8_t* page) {
    unsigned n = rowCount(page);
    size_t low = kPageSize;
    // Deleted rows are included, so their bytes are not free until replaceRow repacks the page.
    for (unsigned r = 0; r < n; ++r) low = std::min<size_t>(low, entry(page, r) & kRowOffsetMask);
    size_t table = kDataPageHeader + 2 * size_t(n);
    return low > table ? low - table : 0;
}

bool canAppend(const uint8_t* page, size_t length) {
    // The extra 2 bytes pay for the new row's offset entry.
    return rowCount(page) < kMaxRowsPerPage && freeSpace(page) >= length + 2;
}

void initDataPage(uint8_t* page, uint32_t owner) {
    std::memset(page, 0, kPageSize);
    page[0] = kDataPage;
    page[1] = 0x01;
    put32(page + 4, owner);
    writeFreeSpace(page);
}

unsigned appendRow(uint8_t* page, std::span<const uint8_t> bytes, uint16_t flags) {
    return appendRow(page, bytes, flags, freeSpace(page));
}

unsigned appendRow(uint8_t* page, std::span<const uint8_t> bytes, uint16_t flags, size_t free) {
    unsigned n = rowCount(page);
    size_t start = kDataPageHeader + 2 * size_t(n) + free - bytes.size();
    std::memcpy(page + start, bytes.data(), bytes.size());
    put16(page + kDataPageHeader + 2 * n, uint16_t(start | flags));
    put16(page + 12, uint16_t(n + 1));
    put16(page + 2, uint16_t(free - bytes.size() - 2));  // the new row is now the lowest
    return n;
}

void setRowFlags(uint8_t* page, unsigned row, uint16_t flags) {
    // The row number is not checked here; the caller must pass an existing row. The offset bits
    // stay as they are.
    uint8_t* e = page + kDataPageHeader + 2 * row;
    put16(e, uint16_t((get16(e) & kRowOffsetMask) | flags));
}

bool replaceRow(uint8_t* page, unsigned row, std::span<const uint8_t> bytes, uint16_t flags, uint32_t pageNumber) {
    unsigned n = rowCount(page);
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> rows(n);
    size_t total = 0;
    for (unsigned r = 0; r < n; ++r) {
        rows[r].first = entry(page, r) & ~kRowOffsetMask;
        if (r == row) {
            // The new bytes are copied before the page is cleared, so they may point into this
            // same page.
            rows[r] = {flags, std::vector<uint8_t>(bytes.begin(), bytes.end())};
        } else if (!isDeletedRow(rows[r].first)) {
            RowSlot s = rowSlot(page, r, pageNumber);
            rows[r].second.assign(page + s.start, page + s.end);
        }
        total += rows[r].second.size();
    }
    // The fit is decided before the first write to the page. The row count does not change, so no
    // new entry has to be paid for.
    if (kDataPageHeader + 2 * size_t(n) + total > kPageSize) return false;
    std::memset(page + kDataPageHeader + 2 * n, 0, kPageSize - kDataPageHeader - 2 * n);
    size_t pos = kPageSize;
    for (unsigned r = 0; r < n; ++r) {
        // A deleted row adds nothing here and takes the start of the row before it, or the page
        // end for row 0, which keeps the end of the next row correct.
        pos -= rows[r].second.size();
        if (!rows[r].second.empty()) std::memcpy(page + pos, rows[r].second.data(), rows[r].second.size());
        put16(page + kDataPageHeader + 2 * r, uint16_t(pos | rows[r].first));
    }
    writeFreeSpace(page);
    return true;
}

bool hasLiveRows(const uint8_t* page) {
    unsigned n = rowCount(page);
    for (unsigned r = 0; r < n; ++r)
        if (!isDeletedRow(entry(page, r))) return true;
    return false;
}

}  // namespace jet::detail
