#pragma once
// Memo and OLE values: a 12-byte header in the row, the data inline, in one LVAL row, or in
// a chain of LVAL rows.
#include <cstddef>
#include <functional>
#include <limits>
#include <span>

#include "store/jet/pager.h"
#include "store/jet/usage_map.h"
#include "store/jet/value.h"

namespace jet::detail {

inline constexpr size_t kLongValueHeader = 12;
inline constexpr size_t kMaxInlineLongValue = 64;
inline constexpr size_t kMaxSingleRowLongValue = 4076;
inline constexpr size_t kChainChunk = 4072;
inline constexpr size_t kMaxLongValue = 0x3FFFFFFF;

// The value's bytes (at most `limit` of them). Error(Corrupt) on a pointer out of range, a
// length the pieces do not hold, or a chain that loops.
Bytes readLongValue(Pager& pager, std::span<const uint8_t> field,
                    size_t limit = std::numeric_limits<size_t>::max());

// Where a column keeps its LVAL pages, and how it gets a new one.
struct LongValueSpace {
    Pager& pager;
    UsageMap& owned;
    UsageMap& free;
    std::function<uint32_t()> newPage;  // a page taken from the file, to be initialised here
    std::function<void(uint32_t)> releasePage;  // a page given back to the file
};

// The row field (header plus any inline data) for a value, writing its LVAL rows.
Bytes writeLongValue(LongValueSpace& space, std::span<const uint8_t> data);

// Gives back the LVAL pages that held nothing but pieces of this value.
void releaseLongValue(LongValueSpace& space, std::span<const uint8_t> field);

}  // namespace jet::detail
