/*
 * Builds the raw pages and map rows from which a new file is put together. Each function works on
 * buffers alone and refuses input that does not fit instead of cutting it off. The caller asks
 * tdefPageCount how many pages a definition needs, reserves them, and passes their numbers to
 * splitTableDef, which links them into a chain.
 */
#include "store/jet/create_pages.h"

#include <algorithm>

#include "store/jet/bytes.h"
#include "store/jet/data_page.h"
#include "store/jet/error.h"
#include "store/jet/tdef.h"

namespace jet::detail {
namespace {

constexpr size_t kTdefContinuationSpace = kPageSize - kTdefPageHeaderSize;

}  // namespace

Bytes buildDataPage(uint32_t owner, std::span<const Bytes> rows) {
    Bytes page(kPageSize);
    initDataPage(page.data(), owner);
    for (const Bytes& row : rows) {
        // Must be checked before each append, since appendRow gets nothing but the page and the
        // row.
        if (!canAppend(page.data(), row.size())) throw Error(Error::Kind::Refused, "rows do not fit on one page");
        appendRow(page.data(), row);
    }
    return page;
}

Bytes inlineUsageMap(uint32_t start, std::span<const uint32_t> pages, size_t bitmapBytes) {
    // Byte 0 stays 0 as the map type, the next four hold the start page, and the bitmap follows.
    Bytes map(5 + bitmapBytes, 0);
    put32(&map[1], start);
    for (uint32_t p : pages) {
        // Testing p < start first keeps the unsigned subtraction from wrapping around.
        if (p < start || p - start >= bitmapBytes * 8)
            throw Error(Error::Kind::Refused, "page outside the usage map's window");
        // With start 0, page 10 sets bit 2 of bitmap byte 1, so map[6] gets 0x04.
        map[5 + (p - start) / 8] |= uint8_t(1u << ((p - start) % 8));
    }
    return map;
}

size_t tdefPageCount(size_t tdefLength) {
    if (tdefLength <= kPageSize) return 1;
    // Rounds up over the 4088 bytes that a continuation page can hold: 4096 bytes need one page,
    // 4097 need two and 8185 need three.
    return 1 + (tdefLength - kPageSize + kTdefContinuationSpace - 1) / kTdefContinuationSpace;
}

std::vector<Bytes> splitTableDef(const Bytes& tdef, std::span<const uint32_t> pages) {
    if (pages.size() != tdefPageCount(tdef.size())) throw Error(Error::Kind::Refused, "wrong number of TDEF pages");
    std::vector<Bytes> out;
    size_t at = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        Bytes page(kPageSize, 0);
        size_t n;
        if (i == 0) {
            // The first page takes its header from the buffer itself, while later pages get one
            // written here and their data behind it. 5000 bytes split into 4096 and 904.
            n = std::min(kPageSize, tdef.size());
            std::copy(tdef.begin(), tdef.begin() + n, page.begin());
        } else {
            page[0] = 0x02;
            page[1] = 0x01;
            n = std::min(kTdefContinuationSpace, tdef.size() - at);
            std::copy(tdef.begin() + at, tdef.begin() + at + n, page.begin() + kTdefPageHeaderSize);
        }
        at += n;
        const bool last = i + 1 == pages.size();
        const size_t used = i == 0 ? n : kTdefPageHeaderSize + n;
        // Full pages say 0; the last says its unused bytes less the header's 8.
        put16(&page[2], uint16_t(last ? kPageSize - used - kTdefPageHeaderSize : 0));
        // Links each page to the next; 0 ends the chain. On the first page this replaces what the
        // buffer held there.
        put32(&page[4], last ? 0 : pages[i + 1]);
        out.push_back(std::move(page));
    }
    return out;
}

}  // namespace jet::detail
