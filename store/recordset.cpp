#include "store/recordset.h"

#include <algorithm>

#include "store/convert.h"
#include "store/jet/error.h"
#include "store/recordset_state.h"
#include "store/sql/compare.h"

namespace store {

namespace {

using detail::RecordsetState;
using Edit = RecordsetState::Edit;

jet::Error notFound(const std::string& message) { return jet::Error(jet::Error::Kind::NotFound, message); }
jet::Error refused(const std::string& message) { return jet::Error(jet::Error::Kind::Refused, message); }

// Lets the read-only queries answer for a recordset without state. The object is shared by all
// such recordsets, so functions that change state test state_ themselves and must not write
// through this reference.
RecordsetState& stateOf(const std::unique_ptr<RecordsetState>& state) {
    static RecordsetState closed;
    return state ? *state : closed;
}

bool isBinary(jet::ColumnType type) { return type == jet::ColumnType::OLE || type == jet::ColumnType::Binary; }

}  // namespace

// Defined here because destroying the unique_ptr needs the complete RecordsetState.
Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::Recordset(std::unique_ptr<detail::RecordsetState> state) : state_(std::move(state)) {}

size_t Recordset::fieldCount() const { return stateOf(state_).width(); }

const std::string& Recordset::fieldName(size_t position) const {
    const auto& s = stateOf(state_);
    if (position >= s.width()) throw notFound("the recordset has no field " + std::to_string(position));
    return s.fields[position].name;
}

jet::ColumnType Recordset::fieldType(size_t position) const {
    const auto& s = stateOf(state_);
    if (position >= s.width()) throw notFound("the recordset has no field " + std::to_string(position));
    return s.fields[position].type;
}

std::optional<size_t> Recordset::fieldIndex(std::string_view name) const {
    const auto& s = stateOf(state_);
    // Folds only A to Z and compares other bytes exactly, so the bytes of UTF-8 names are left
    // intact. When two fields share a name, the first one is found.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; };
    for (size_t i = 0; i < s.width(); ++i) {
        const std::string& field = s.fields[i].name;
        if (field.size() == name.size() &&
            std::equal(field.begin(), field.end(), name.begin(), [&](char a, char b) { return lower(a) == lower(b); })) {
            return i;
        }
    }
    return std::nullopt;
}

bool Recordset::updatable() const { return stateOf(state_).updatable; }

// A record being added counts before it is stored: 5 rows with 2 deleted and one being added give
// 4.
size_t Recordset::recordCount() const {
    const auto& s = stateOf(state_);
    return s.rows() - s.deletedCount + (s.edit == Edit::Adding ? 1 : 0);
}

// A record being added is never at the end, whatever current says. A current row that was just
// deleted is not the end either, until the next move.
bool Recordset::eof() const {
    const auto& s = stateOf(state_);
    return s.edit != Edit::Adding && s.current >= s.rows();
}

// If update throws, the position is unchanged and the edit is still pending.
void Recordset::moveFirst() {
    if (!state_) return;
    update();
    auto& s = *state_;
    s.current = 0;
    while (s.current < s.rows() && s.deleted[s.current]) ++s.current;
}

// Works from a deleted row too, which is how a loop goes on after deleteCurrent. At the end it
// stays there, though a pending edit is still written first.
void Recordset::moveNext() {
    if (!state_) return;
    update();
    auto& s = *state_;
    if (s.current >= s.rows()) return;
    ++s.current;
    while (s.current < s.rows() && s.deleted[s.current]) ++s.current;
}

// Counts from 1, and gives 0 when there is no live current record. With deleted flags 0, 1, 0, 0
// and current at 3, two live rows come before it, so the answer is 3. A record being added has the
// position it will take as the last one.
size_t Recordset::absolutePosition() const {
    const auto& s = stateOf(state_);
    if (s.edit == Edit::Adding) return recordCount();
    if (s.current >= s.rows() || s.deleted[s.current]) return 0;
    if (s.deletedCount == 0) return s.current + 1;
    return static_cast<size_t>(std::count(s.deleted.begin(), s.deleted.begin() + s.current, 0)) + 1;
}

void Recordset::setAbsolutePosition(size_t position) {
    // Counted before update, so a record still being added is not included. A refused position
    // throws before anything is written or moved.
    const size_t live = state_ ? state_->rows() - state_->deletedCount : 0;
    if (position < 1 || position > live) {
        throw notFound("record " + std::to_string(position) + " does not exist (the recordset holds " +
                       std::to_string(live) + ")");
    }
    update();
    auto& s = *state_;
    if (s.deletedCount == 0) {
        s.current = position - 1;
        return;
    }
    // Counts live rows until the wanted one: with deleted flags 0, 1, 0, 0, position 2 is row 2.
    for (size_t row = 0, seen = 0; row < s.rows(); ++row) {
        if (!s.deleted[row] && ++seen == position) {
            s.current = row;
            return;
        }
    }
}

namespace {

// A record being added passes without a row of its own; otherwise current must be on a row that is
// not deleted.
void checkRecord(const RecordsetState& s) {
    if (s.edit == Edit::Adding) return;
    if (s.current >= s.rows()) throw notFound("there is no current record (end of records)");
    if (s.deleted[s.current]) throw notFound("the current record was deleted");
}

size_t positionOf(const Recordset& records, std::string_view name) {
    if (auto index = records.fieldIndex(name)) return *index;
    throw notFound("the recordset has no field named " + std::string(name));
}

// Gives a column its cells on first use, one for each row, so unused columns cost nothing. Callers
// go through this before indexing values or loaded.
RecordsetState::FieldCells& madeColumn(RecordsetState& s, size_t position) {
    auto& column = s.cells[position];
    if (!column.made) {
        column.values.resize(s.rows());
        column.loaded.assign(s.rows(), 0);
        column.made = true;
    }
    return column;
}

bool notReadYet(const RecordsetState& s, size_t row, size_t position) {
    const auto& column = s.cells[position];
    return s.fields[position].lazy() && (!column.made || !column.loaded[row]);
}

jet::Value storedValue(RecordsetState& s, size_t row, size_t position) {
    const sql::ResultField& field = s.fields[position];
    if (field.kept) return s.keptRows.field(row, *field.tableColumn);
    return s.shared->database().table(s.tableName).read(s.rowIds[row], *field.tableColumn);
}

const jet::Value& snapshotValue(RecordsetState& s, size_t row, size_t position) {
    auto& column = madeColumn(s, position);
    if (notReadYet(s, row, position)) {
        column.values[row] = storedValue(s, row, position);
        column.loaded[row] = 1;
    }
    return column.values[row];
}

// A changed field comes from the edit buffer. An untouched field of a new record is Null, because
// that record has no snapshot row yet; the rest comes from the snapshot.
const jet::Value& currentValue(RecordsetState& s, size_t position) {
    if (position >= s.width()) throw notFound("the recordset has no field " + std::to_string(position));
    checkRecord(s);
    if (s.edit != Edit::None && s.changed[position]) return s.editCells[position];
    if (s.edit == Edit::Adding) {
        static const jet::Value null;
        return null;
    }
    return snapshotValue(s, s.current, position);
}

// Starts editing the current record, or the one being added.
const jet::Column& beginEdit(RecordsetState& s, size_t position) {
    if (position >= s.width()) throw notFound("the recordset has no field " + std::to_string(position));
    if (!s.updatable) throw refused("the result of a query with sum, distinct or group by cannot be changed");
    checkRecord(s);
    s.shared->checkWritable();
    // The buffers are cleared only when an edit starts, so that setting a second field keeps the
    // first. For a new record addNew has cleared them already.
    if (s.edit == Edit::None) {
        s.edit = Edit::Changing;
        s.editCells.assign(s.width(), jet::Value());
        s.changed.assign(s.width(), 0);
        s.appended.assign(s.width(), 0);
    }
    // Counts on the fields of an updatable recordset having a table column.
    return s.columns[*s.fields[position].tableColumn];
}

}  // namespace

const jet::Value& Recordset::value(size_t position) const {
    if (!state_) throw notFound("the recordset is not open");
    return currentValue(*state_, position);
}

const jet::Value& Recordset::value(std::string_view name) const { return value(positionOf(*this, name)); }

jet::Value Recordset::fetchValue(size_t position) const {
    if (!state_) throw notFound("the recordset is not open");
    auto& s = *state_;
    if (position < s.width() && s.edit == Edit::None) {
        checkRecord(s);
        if (notReadYet(s, s.current, position)) return storedValue(s, s.current, position);
    }
    return currentValue(s, position);
}

std::string Recordset::text(size_t position) const { return valueText(value(position)); }

std::string Recordset::text(std::string_view name) const { return text(positionOf(*this, name)); }

void Recordset::setValue(size_t position, const jet::Value& value) {
    if (!state_) throw notFound("the recordset is not open");
    auto& s = *state_;
    const jet::Column& column = beginEdit(s, position);
    jet::Value converted;
    // Converts before touching the buffer, so a refused value leaves the field's earlier content.
    // The edit itself stays open with its other changes.
    try {
        converted = coerceValue(value, column, s.tableName);
    } catch (...) {
        s.shared->writeFailed();
        throw;
    }
    s.editCells[position] = std::move(converted);
    s.changed[position] = 1;
    // The next appendChunk then replaces this value instead of adding to it.
    s.appended[position] = 0;
}

void Recordset::setValue(std::string_view name, const jet::Value& value) { setValue(positionOf(*this, name), value); }

void Recordset::setText(size_t position, std::string_view text) { setValue(position, jet::Value(std::string(text))); }

void Recordset::setText(std::string_view name, std::string_view text) { setText(positionOf(*this, name), text); }

// Stores any pending edit first, then opens an empty buffer. No row exists until update inserts
// it, and current still points at the previous record, which is where cancelUpdate returns.
void Recordset::addNew() {
    if (!state_) throw notFound("the recordset is not open");
    update();
    auto& s = *state_;
    if (!s.updatable) throw refused("the result of a query with sum, distinct or group by cannot be changed");
    s.shared->checkWritable();
    s.edit = Edit::Adding;
    s.editCells.assign(s.width(), jet::Value());
    s.changed.assign(s.width(), 0);
    s.appended.assign(s.width(), 0);
}

void Recordset::update() {
    if (!state_ || state_->edit == Edit::None) return;
    auto& s = *state_;
    const bool adding = s.edit == Edit::Adding;
    detail::guardedWrite(*s.shared, [&](jet::Database& database) {
        jet::Table& table = database.table(s.tableName);
        // A changed record is read again in full, so that columns outside the recordset and fields
        // not set keep what the table holds. A new record starts with Null in every column.
        std::vector<jet::Value> row = adding ? std::vector<jet::Value>(s.columns.size()) : table.read(s.rowIds[s.current]);
        for (size_t i = 0; i < s.width(); ++i) {
            if (s.changed[i]) row[*s.fields[i].tableColumn] = s.editCells[i];
        }
        if (adding) {
            const jet::RowId id = table.insert(row);
            for (size_t i = 0; i < s.width(); ++i) {
                // The columns grow before rowIds and deleted do, because madeColumn sizes an
                // unused column by the present row count and the new value is then added behind
                // it.
                auto& column = madeColumn(s, i);
                column.values.push_back(row[*s.fields[i].tableColumn]);
                // Flags are kept in step for lazy fields only, as snapshotValue looks at them only
                // for those.
                if (s.fields[i].lazy()) column.loaded.push_back(1);
            }
            s.rowIds.push_back(id);
            s.deleted.push_back(0);
            s.current = s.rows() - 1;
        } else {
            table.update(s.rowIds[s.current], row);
            for (size_t i = 0; i < s.width(); ++i) {
                // Fields not set keep their snapshot value, and lazy ones may remain unread.
                if (!s.changed[i]) continue;
                auto& column = madeColumn(s, i);
                column.values[s.current] = s.editCells[i];
                if (s.fields[i].lazy()) column.loaded[s.current] = 1;
            }
        }
    });
    // Reached only when the write succeeded. After an exception the edit is still pending and can
    // be retried or cancelled.
    s.edit = Edit::None;
}

void Recordset::cancelUpdate() {
    if (state_) state_->edit = Edit::None;
}

// Rows are only flagged while the loop runs, so moveNext can go on from each deleted one. A record
// being added is first stored by moveFirst and then deleted with the rest.
void Recordset::deleteAll() {
    if (recordCount() == 0) return;
    for (moveFirst(); !eof(); moveNext()) deleteCurrent();
}

void Recordset::deleteCurrent() {
    if (!state_) throw notFound("the recordset is not open");
    auto& s = *state_;
    // A new record is not in the table yet, so dropping the edit is enough; the record that was
    // current before addNew is current again.
    if (s.edit == Edit::Adding) {
        s.edit = Edit::None;
        return;
    }
    checkRecord(s);
    if (!s.updatable) throw refused("the result of a query with sum, distinct or group by cannot be changed");
    // Changes pending on the record are dropped, or the next move would try to write them to a
    // removed row.
    s.edit = Edit::None;
    detail::guardedWrite(*s.shared, [&](jet::Database& database) {
        database.table(s.tableName).remove(s.rowIds[s.current]);
    });
    // Flagged only after the table has removed the row. The flag and deletedCount must change
    // together, since the position functions take a shortcut when the count is 0.
    s.deleted[s.current] = 1;
    ++s.deletedCount;
}

jet::Bytes Recordset::getChunk(size_t position, size_t n) const {
    if (!state_) throw notFound("the recordset is not open");
    auto& s = *state_;
    if (position >= s.width()) throw notFound("the recordset has no field " + std::to_string(position));
    checkRecord(s);
    const bool edited = s.edit != Edit::None && s.changed[position];
    // Goes to the table only for a stored record whose field was not set in this edit. The bytes
    // are not kept in the snapshot, and new or changed content comes from the buffer below.
    if (!edited && s.edit != Edit::Adding && s.fields[position].tableColumn && !s.rowIds.empty()) {
        // Read only the prefix from the file: pictures can be large.
        return s.shared->database().table(s.tableName).readPrefix(s.rowIds[s.current], *s.fields[position].tableColumn, n);
    }
    const jet::Value& value = currentValue(s, position);
    if (value.isNull()) return {};
    const auto* bytes = value.get<jet::Bytes>();
    if (!bytes) throw jet::Error(jet::Error::Kind::Conversion, "field " + s.fields[position].name + " is not long binary");
    // Asking for more bytes than there are gives the whole value.
    return jet::Bytes(bytes->begin(), bytes->begin() + std::min(n, bytes->size()));
}

jet::Bytes Recordset::getChunk(std::string_view name, size_t n) const { return getChunk(positionOf(*this, name), n); }

void Recordset::appendChunk(size_t position, std::span<const uint8_t> bytes) {
    if (!state_) throw notFound("the recordset is not open");
    auto& s = *state_;
    const jet::Column& column = beginEdit(s, position);
    if (!isBinary(column.type)) {
        s.shared->writeFailed();
        throw jet::Error(jet::Error::Kind::Conversion, "field " + column.name + " of table " + s.tableName +
                                                           " is not long binary");
    }
    // The first chunk of an edit replaces the old content and later ones are added to it: a field
    // of 10 bytes given chunks of 3 and 4 ends with 7.
    if (!s.appended[position]) {
        s.editCells[position] = jet::Value(jet::Bytes(bytes.begin(), bytes.end()));
        s.appended[position] = 1;
        s.changed[position] = 1;
        return;
    }
    // The edit buffer owns these bytes (Value only lends them out as const): take them over
    // so that many appends cost no more than one.
    jet::Bytes joined = std::move(const_cast<jet::Bytes&>(s.editCells[position].as<jet::Bytes>()));
    joined.insert(joined.end(), bytes.begin(), bytes.end());
    s.editCells[position] = jet::Value(std::move(joined));
}

void Recordset::appendChunk(std::string_view name, std::span<const uint8_t> bytes) {
    appendChunk(positionOf(*this, name), bytes);
}

// Searches from the first row, wherever current is. The field name is looked up before update, so
// an unknown name throws with the edit still pending; the update then lets the search see the
// latest changes.
bool Recordset::findFirst(std::string_view field, Compare compare, const jet::Value& value) {
    if (!state_) return false;
    const size_t position = positionOf(*this, field);
    update();
    auto& s = *state_;
    for (size_t row = 0; row < s.rows(); ++row) {
        if (s.deleted[row]) continue;
        auto order = sql::compareValues(snapshotValue(s, row, position), value);
        // Values that cannot be ordered meet no comparison, not even NotEqual.
        if (!order) continue;
        // The sign of order tells how the cell stands to the value sought: for LessOrEqual 7, a
        // cell of 9 gives a positive order and is passed over, while a cell of 7 gives 0 and is
        // taken.
        const bool meets = compare == Compare::Equal          ? *order == 0
                           : compare == Compare::NotEqual     ? *order != 0
                           : compare == Compare::Less         ? *order < 0
                           : compare == Compare::LessOrEqual  ? *order <= 0
                           : compare == Compare::Greater      ? *order > 0
                                                              : *order >= 0;
        if (meets) {
            s.current = row;
            return true;
        }
    }
    // A failed search leaves the recordset at its end, so eof() is true afterwards and the former
    // position is lost.
    s.current = s.rows();
    return false;
}

}  // namespace store
