#pragma once
// Data pages (type 0x01): table rows, long-value pieces, usage-map rows. Rows are packed
// downward from the page end; entry r of the offset table carries flags in its top bits.
#include <cstdint>
#include <span>

namespace jet::detail {

inline constexpr uint8_t kDataPage = 0x01;
inline constexpr uint8_t kTdefPage = 0x02;
inline constexpr uint16_t kRowOffsetMask = 0x1FFF;
inline constexpr uint16_t kRowDeleted = 0xC000;
inline constexpr uint16_t kRowOverflowHeader = 0x4000;  // alone: the row is a pointer
inline constexpr uint16_t kRowOverflowTarget = 0x8000;  // alone: moved data of a row
inline constexpr size_t kDataPageHeader = 14;
inline constexpr unsigned kMaxRowsPerPage = 255;

inline bool isDeletedRow(uint16_t flags) { return (flags & kRowDeleted) == kRowDeleted; }

struct RowSlot {
    uint16_t flags = 0;
    uint16_t start = 0, end = 0;  // [start, end) in the page
};

unsigned rowCount(const uint8_t* page);
uint32_t pageOwner(const uint8_t* page);
// Entry r with its bounds checked against the page; Error(Corrupt) when they leave it.
RowSlot rowSlot(const uint8_t* page, unsigned row, uint32_t pageNumber);
std::span<const uint8_t> rowBytes(const uint8_t* page, unsigned row, uint32_t pageNumber);

// Contiguous free bytes between the offset table and the lowest row.
size_t freeSpace(const uint8_t* page);
bool canAppend(const uint8_t* page, size_t length);

void initDataPage(uint8_t* page, uint32_t owner);
// Adds a row after the last one; the caller checked canAppend. Returns its row number.
// `free` is the page's freeSpace when the caller has it already.
unsigned appendRow(uint8_t* page, std::span<const uint8_t> bytes, uint16_t flags = 0);
unsigned appendRow(uint8_t* page, std::span<const uint8_t> bytes, uint16_t flags, size_t free);
void setRowFlags(uint8_t* page, unsigned row, uint16_t flags);
// Gives row r new bytes and flags, repacking the page (deleted rows shrink to nothing; row
// numbers and other flags stay). False, with the page untouched, when it does not fit.
bool replaceRow(uint8_t* page, unsigned row, std::span<const uint8_t> bytes, uint16_t flags, uint32_t pageNumber);
// Whether any row of the page is not deleted.
bool hasLiveRows(const uint8_t* page);

}  // namespace jet::detail
