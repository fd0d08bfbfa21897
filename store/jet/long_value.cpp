/*
 * Stores, reads and frees values too long to sit plainly in a row. The writer picks one of three
 * forms by size and returns the header field for the row; the reader and the release code pick
 * their path from the kind bits in that field. Rows outside the field go to pages tracked by the
 * column's owned and free maps, and chain pieces each start with a 4-byte pointer to the next.
 */
#include "store/jet/long_value.h"

#include <cstring>
#include <set>
#include <string>

#include "store/jet/bytes.h"
#include "store/jet/data_page.h"
#include "store/jet/error.h"

namespace jet::detail {
namespace {

constexpr uint8_t kInline = 0x80, kSingleRow = 0x40, kChain = 0x00;
constexpr uint32_t kLvalOwner = 0x4C41564C;  // "LVAL" as stored

[[noreturn]] void corrupt(const std::string& what) { throw Error(Error::Kind::Corrupt, what); }

// The result is a view into the pager's page, not a copy, so it must be used before that page is
// released or dropped from the cache.
std::span<const uint8_t> lvalRow(Pager& pager, RowPointer at) {
    const uint8_t* page = pager.read(at.page);
    if (page[0] != kDataPage) corrupt("long value points at page " + std::to_string(at.page) + ", not a data page");
    return rowBytes(page, at.row, at.page);
}

Bytes header(uint32_t length, uint8_t kind, RowPointer first) {
    Bytes h(kLongValueHeader, 0);
    // The kind takes the top two bits of the length word, which kMaxLongValue keeps clear: 100
    // bytes in a single row give 0x40000064.
    put32(h.data(), length | (uint32_t(kind) << 24));
    put32(h.data() + 4, first.raw());
    return h;
}

// Appends a row to the column's newest LVAL page with room, or to a new one.
RowPointer placeRow(LongValueSpace& s, std::span<const uint8_t> row) {
    if (!s.free.pages().empty()) {
        uint32_t last = *s.free.pages().rbegin();
        // Only the last page in the free map is tried. If it cannot take this row it leaves the
        // map, so that later calls do not try it again.
        if (s.owned.contains(last) && canAppend(s.pager.read(last), row.size())) {
            unsigned r = appendRow(s.pager.write(last), row);
            return {last, uint8_t(r)};
        }
        s.free.remove(last);
    }
    uint32_t page = s.newPage();
    uint8_t* p = s.pager.write(page);
    initDataPage(p, kLvalOwner);
    s.owned.add(page);
    s.free.add(page);
    unsigned r = appendRow(p, row);
    return {page, uint8_t(r)};
}

// A page is given back only when the column owns it and this is its single row. On a shared page
// the row stays, since the other rows may belong to values still in use.
void releaseIfAlone(LongValueSpace& s, RowPointer at) {
    if (!s.owned.contains(at.page)) return;
    if (rowCount(s.pager.read(at.page)) != 1) return;
    s.owned.remove(at.page);
    s.free.remove(at.page);
    s.releasePage(at.page);
}

}  // namespace

Bytes readLongValue(Pager& pager, std::span<const uint8_t> field, size_t limit) {
    if (field.size() < kLongValueHeader) corrupt("a long value's header is cut short");
    const uint32_t length = get32(field.data()) & 0x3FFFFFFF;
    const uint8_t kind = field[3] & 0xC0;
    const size_t wanted = std::min<size_t>(length, limit);
    RowPointer at = RowPointer::fromRaw(get32(field.data() + 4));
    if (kind == kInline) {
        // The full length is checked even when limit asks for less, so a damaged field is reported
        // either way.
        if (length > field.size() - kLongValueHeader) corrupt("an inline long value is longer than its field");
        return Bytes(field.begin() + kLongValueHeader, field.begin() + kLongValueHeader + wanted);
    }
    if (kind == kSingleRow) {
        auto row = lvalRow(pager, at);
        if (row.size() < length) corrupt("a long value is longer than its LVAL row");
        return Bytes(row.begin(), row.begin() + wanted);
    }
    if (kind != kChain) corrupt("a long value has an unknown storage kind");
    Bytes out;
    // The length comes from the file, so the reservation is capped by the file's size: in a
    // 10-page file a claimed 1 GB reserves at most 40960 bytes.
    out.reserve(std::min<size_t>(wanted, size_t(pager.pageCount()) * kPageSize));
    std::set<uint32_t> seen;
    while (out.size() < wanted) {
        if (at.page == 0) corrupt("a long-value chain ends before its length");
        // Keyed on page and row together, since a chain may pass through several rows of one page.
        // It also ends a loop of 4-byte pieces, which add no data.
        if (!seen.insert(at.raw()).second) corrupt("a long-value chain loops");
        auto row = lvalRow(pager, at);
        if (row.size() < 4) corrupt("a long-value chain piece is too short");
        size_t take = std::min(row.size() - 4, wanted - out.size());
        out.insert(out.end(), row.begin() + 4, row.begin() + 4 + take);
        at = RowPointer::fromRaw(get32(row.data()));
    }
    return out;
}

Bytes writeLongValue(LongValueSpace& s, std::span<const uint8_t> data) {
    if (data.size() > kMaxLongValue) throw Error(Error::Kind::Conversion, "a long value is larger than 1 GB");
    const uint32_t length = uint32_t(data.size());
    if (data.size() <= kMaxInlineLongValue) {
        Bytes f = header(length, kInline, {});
        f.insert(f.end(), data.begin(), data.end());
        return f;
    }
    if (data.size() <= kMaxSingleRowLongValue) return header(length, kSingleRow, placeRow(s, data));
    // Pieces are written last first, so that each can point at the one after it.
    size_t pieces = (data.size() + kChainChunk - 1) / kChainChunk;
    RowPointer next{};
    Bytes row;
    // 10000 bytes make 3 pieces: 1856 bytes from offset 8144 go first, then 4072 from offset 4072,
    // then 4072 from 0. The piece written first carries the default pointer, and next ends up at
    // the start of the value.
    for (size_t k = pieces; k-- > 0;) {
        size_t from = k * kChainChunk, n = std::min(kChainChunk, data.size() - from);
        row.assign(4 + n, 0);
        put32(row.data(), next.raw());
        std::memcpy(row.data() + 4, data.data() + from, n);
        next = placeRow(s, row);
    }
    return header(length, kChain, next);
}

void releaseLongValue(LongValueSpace& s, std::span<const uint8_t> field) {
    if (field.size() < kLongValueHeader) return;
    const uint8_t kind = field[3] & 0xC0;
    RowPointer at = RowPointer::fromRaw(get32(field.data() + 4));
    if (kind == kSingleRow) {
        releaseIfAlone(s, at);
    } else if (kind == kChain) {
        std::set<uint32_t> seen;
        // Unlike the reader, this stops quietly at a repeated pointer. Inline values have no rows
        // to free and match neither branch.
        while (at.page != 0 && seen.insert(at.raw()).second) {
            auto row = lvalRow(s.pager, at);
            // The next pointer has to be taken before the page holding it is given back.
            RowPointer next = row.size() >= 4 ? RowPointer::fromRaw(get32(row.data())) : RowPointer{};
            releaseIfAlone(s, at);
            at = next;
        }
    }
}

}  // namespace jet::detail
