/*
 * Keeps rows back to back in one byte buffer and decodes a field only when asked. keep() validates
 * and appends a row; field() cuts it out again by two neighbouring entries of starts_ and reads it
 * through a temporary RowImage.
 */
#include "store/jet/stored_rows.h"

#include "store/jet/error.h"
#include "store/jet/row_decode.h"

namespace jet {

StoredRows::StoredRows() = default;
StoredRows::~StoredRows() = default;
StoredRows::StoredRows(StoredRows&&) noexcept = default;
StoredRows& StoredRows::operator=(StoredRows&&) noexcept = default;

// The leading 0 is the first row's start, so size(), one less than the entry count, begins at 0.
StoredRows::StoredRows(std::shared_ptr<const detail::RowLayout> layout) : layout_(std::move(layout)), starts_{0} {}

// Checks every short field's bounds now, so that field() later has nothing left to refuse.
void StoredRows::keep(std::span<const uint8_t> row) {
    // Runs before the buffer is touched, so a corrupt row throws and adds nothing.
    detail::RowImage(layout_->hasVarColumns, row).checkShortFields(*layout_);
    bytes_.insert(bytes_.end(), row.begin(), row.end());
    starts_.push_back(bytes_.size());
}

Value StoredRows::field(size_t row, size_t column) const {
    // The row test comes first: a default-constructed object has no layout_, but its size of 0
    // ends the test before layout_ is used.
    if (row >= size() || column >= layout_->columns.size()) {
        throw Error(Error::Kind::NotFound, "no kept field at row " + std::to_string(row) + ", column " + std::to_string(column));
    }
    const auto& def = layout_->columns[column];
    if (isLongValue(def.column.type)) {
        throw Error(Error::Kind::Refused, "column \"" + def.column.name + "\" holds a long value, which kept rows do not");
    }
    const std::span<const uint8_t> bytes(bytes_.data() + starts_[row], starts_[row + 1] - starts_[row]);
    detail::RowImage image(layout_->hasVarColumns, bytes);
    // The mask bit is the value, so a Boolean is never returned as null.
    if (def.column.type == ColumnType::Boolean) return Value(image.present(def));
    auto field = image.field(def);
    return field ? detail::decodeField(def, *field) : Value();
}

}  // namespace jet
