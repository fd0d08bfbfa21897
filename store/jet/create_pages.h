#pragma once
// Page images a new file is made of: data pages, usage-map rows, TDEF page chains.
#include <cstdint>
#include <span>
#include <vector>

#include "store/jet/value.h"

namespace jet::detail {

inline constexpr size_t kUsageMapBitmapBytes = 64;  // 512 pages, as Jet writes table maps

// A data page (type 0x01) holding the rows in order; Error(Refused) when they do not fit.
Bytes buildDataPage(uint32_t owner, std::span<const Bytes> rows);

// An inline usage map (type 0) starting at page `start` with the given pages set.
Bytes inlineUsageMap(uint32_t start, std::span<const uint32_t> pages, size_t bitmapBytes = kUsageMapBitmapBytes);

// Splits a logical TDEF buffer over the given pages (first page whole, continuation pages
// with their own 8-byte header); the result has one image per page. The count of pages
// needed is tdefPageCount.
size_t tdefPageCount(size_t tdefLength);
std::vector<Bytes> splitTableDef(const Bytes& tdef, std::span<const uint32_t> pages);

}  // namespace jet::detail
