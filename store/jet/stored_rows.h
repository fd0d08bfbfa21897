#pragma once
// Copies of rows as the file stores them, whose short fields are decoded one at a time when
// asked: a snapshot that costs the rows' bytes, not a decode of every field. Later writes to
// the table do not change it. Long values (Memo, OLE) lie outside the rows and are not kept.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "store/jet/value.h"

namespace jet {

namespace detail {
struct RowLayout;
class TableImpl;
}  // namespace detail

class StoredRows {
public:
    StoredRows();
    ~StoredRows();
    StoredRows(StoredRows&&) noexcept;
    StoredRows& operator=(StoredRows&&) noexcept;

    size_t size() const { return starts_.empty() ? 0 : starts_.size() - 1; }
    // A field of a kept row by its column's position in the table; Error(Refused) for a long
    // value column. The row's bytes were checked when it was kept, so this does not fail else.
    Value field(size_t row, size_t column) const;

private:
    friend class detail::TableImpl;
    explicit StoredRows(std::shared_ptr<const detail::RowLayout> layout);
    void keep(std::span<const uint8_t> row);

    std::shared_ptr<const detail::RowLayout> layout_;
    std::vector<uint8_t> bytes_;
    std::vector<size_t> starts_;  // one per row and one past the last
};

}  // namespace jet
