#pragma once
// The client-side recordset a data control hands out: a snapshot of the rows of a table or
// a SELECT, in scan order, with ADO's operations on it. Writes go to the file at once
// (inside an AtomicBatch, when the batch commits).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/jet/database.h"

namespace store {

namespace detail {
struct RecordsetState;
}

enum class Compare { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

class Recordset {
public:
    Recordset();  // closed: no fields, no records
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    // Fields, in the order of the table's definition or of the SELECT list.
    size_t fieldCount() const;
    const std::string& fieldName(size_t position) const;
    jet::ColumnType fieldType(size_t position) const;
    std::optional<size_t> fieldIndex(std::string_view name) const;  // any letter case

    // A table name or a single-table SELECT without sum, distinct or group by.
    bool updatable() const;

    // Records. The count includes a record begun by addNew and not yet written, as ADO's
    // client-side count does.
    size_t recordCount() const;
    bool eof() const;  // past the last record; always true when there is none
    void moveFirst();
    void moveNext();
    // 1-based position of the current record; 0 at eof.
    size_t absolutePosition() const;
    // Moves to the given 1-based position; throws jet::Error (NotFound) outside 1..count.
    void setAbsolutePosition(size_t position);

    // The current record's fields. Throws jet::Error (NotFound) at eof, on a deleted
    // record or for an unknown field name. A reference stays valid until the next edit,
    // addNew, update or refresh; copy the value to keep it longer.
    const jet::Value& value(size_t position) const;
    const jet::Value& value(std::string_view name) const;
    // As value(), but a field not read yet is decoded for this call and not kept: one pass
    // over many records then keeps no copy of them.
    jet::Value fetchValue(size_t position) const;
    std::string text(size_t position) const;  // valueText of the value
    std::string text(std::string_view name) const;

    // Editing the current record (or the one begun by addNew). A value is converted to the
    // field's kind (text as convertText does) at once: a value that does not convert throws
    // jet::Error (Conversion) naming table, field and value, and leaves the record as it
    // was; inside an AtomicBatch it also rolls the batch back. update() writes the edit;
    // moving to another record writes a pending edit first, as ADO does.
    void setValue(size_t position, const jet::Value& value);
    void setValue(std::string_view name, const jet::Value& value);
    void setText(size_t position, std::string_view text);
    void setText(std::string_view name, std::string_view text);
    void addNew();
    void update();
    void cancelUpdate();

    // Deletes the current record from the file at once. It stays current (its fields can no
    // longer be read) until the next move, so the loop "delete, move next" visits every
    // record.
    void deleteCurrent();
    // Deletes every record, one by one from the first to the last.
    void deleteAll();

    // The first n bytes of a long-binary field of the current record (fewer when shorter).
    jet::Bytes getChunk(size_t position, size_t n) const;
    jet::Bytes getChunk(std::string_view name, size_t n) const;
    // Appends bytes to a long-binary field of the record being edited; the first append of
    // an edit replaces the field's old bytes. update() writes them.
    void appendChunk(size_t position, std::span<const uint8_t> bytes);
    void appendChunk(std::string_view name, std::span<const uint8_t> bytes);

    // Moves to the first record whose field compares with value as asked (text without
    // regard to ASCII letter case, as Jet compares) and returns true; else moves to eof
    // and returns false.
    bool findFirst(std::string_view field, Compare compare, const jet::Value& value);

private:
    friend class DataControl;
    explicit Recordset(std::unique_ptr<detail::RecordsetState> state);
    std::unique_ptr<detail::RecordsetState> state_;
};

}  // namespace store
