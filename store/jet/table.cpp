// Loading a table's definition and maps, and reading its rows.
#include <algorithm>

#include "store/jet/bytes.h"
#include "store/jet/data_page.h"
#include "store/jet/database_impl.h"
#include "store/jet/error.h"
#include "store/jet/text_codec.h"

namespace jet::detail {
namespace {

// Reads a table through a State that is loaded on first need and kept until invalidate(): the
// parsed definition, the map of owned pages, and a row writer and required-column marks added when
// first asked for. Whole-table reads run through forEachRow, single-row reads through locate and
// bytesAt. Both paths give the row's bytes to a RowImage, from which decodeColumn makes values.
// The methods that read rows open a ReadScope before they touch state() or a page. References into
// the State, such as the one def() returns, end with it.
[[noreturn]] void noSuchRow(const std::string& table, RowId id) {
    throw Error(Error::Kind::NotFound, "table \"" + table + "\" has no row at page " + std::to_string(id.page) +
                                           ", row " + std::to_string(id.row));
}

}  // namespace

TableImpl::TableImpl(DatabaseImpl& db, std::string name, uint32_t tdefPage)
    : db_(db), name_(std::move(name)), tdefPage_(tdefPage) {
    // Loads at once, so a definition that cannot be read fails here and not at the first use.
    state();
}

// Const for its callers, yet it fills state_ and columns_ when no State is held. After
// invalidate() the next call reads the definition from the pages again.
TableImpl::State& TableImpl::state() const {
    if (!state_) {
        DatabaseImpl::ReadScope fresh(db_);
        std::vector<uint32_t> pages;
        auto buf = readTdefChain(db_.pager(), tdefPage_, &pages);
        TableDef def = parseTableDef(buf.data(), buf.size());
        def.name = name_;
        def.firstPage = tdefPage_;
        def.pages = std::move(pages);
        UsageMap owned = UsageMap::load(db_.pager(), def.ownedPages);
        const bool longValues = std::any_of(def.columns.begin(), def.columns.end(),
                                            [](const ColumnDef& c) { return isLongValue(c.column.type); });
        // longValues must be worked out before this line, since def is moved from here. The writer
        // and the required marks start empty.
        state_ = std::make_unique<State>(State{std::move(def), std::move(owned), longValues, {}, {}});
        columns_.clear();
        for (const auto& c : state_->def.columns) columns_.push_back(c.column);
    }
    return *state_;
}

const TableDef& TableImpl::def() const { return state().def; }

// The writer is built from the definition once per State, so it is renewed along with it after
// invalidate().
RowWriter& TableImpl::rowWriter() const {
    State& st = state();
    if (!st.writer) st.writer.emplace(st.def);
    return *st.writer;
}

// Turns the names the database gives into marks by column position. A name that matches no column
// is ignored.
const std::vector<bool>& TableImpl::requiredColumns() const {
    State& st = state();
    if (!st.required) {
        std::vector<bool> marks(st.def.columns.size());
        for (const std::string& column : db_.requiredColumnsOf(name_))
            for (size_t c = 0; c < marks.size(); ++c)
                if (sameName(st.def.columns[c].column.name, column)) marks[c] = true;
        st.required = std::move(marks);
    }
    return *st.required;
}

const std::vector<Column>& TableImpl::columns() const {
    state();
    return columns_;
}

std::optional<size_t> TableImpl::columnIndex(std::string_view name) const {
    const auto& cols = columns();
    for (size_t i = 0; i < cols.size(); ++i)
        if (sameName(cols[i].name, name)) return i;
    return std::nullopt;
}



// The count comes from the definition; no rows are visited.
size_t TableImpl::rowCount() const {
    DatabaseImpl::ReadScope fresh(db_);
    return state().def.rowCount;
}

// Changes made to the loaded definition but not yet written to its pages, such as raised index
// counts, are lost with the State.
void TableImpl::invalidate() {
    state_.reset();
    write_.reset();
}

// Checks the page's type but not its owner.
std::span<const uint8_t> TableImpl::bytesAt(RowPointer at) const {
    const uint8_t* page = db_.pager().read(at.page);
    if (page[0] != kDataPage) throw Error(Error::Kind::Corrupt, "row pointer to page " + std::to_string(at.page) + ", not a data page");
    return rowBytes(page, at.row, at.page);
}

// Visits live rows in scan order: owned pages ascending, then row number. A moved row is
// seen at its first place; its moved bytes are skipped where they lie.
template <class Fn> void TableImpl::forEachRow(Fn&& fn) const {
    State& st = state();
    Pager& pager = db_.pager();
    for (uint32_t p : st.owned.pages()) {
        const uint8_t* page = pager.read(p);
        // An owned page that is not a data page of this table is passed over, not treated as
        // damage.
        if (page[0] != kDataPage || pageOwner(page) != tdefPage_) continue;
        // The qualifier is needed: inside the class, plain rowCount would find the member function
        // instead.
        unsigned n = detail::rowCount(page);
        for (unsigned r = 0; r < n; ++r) {
            RowSlot slot = rowSlot(page, r, p);
            if (isDeletedRow(slot.flags) || slot.flags == kRowOverflowTarget) continue;
            std::span<const uint8_t> bytes(page + slot.start, slot.end - slot.start);
            if (slot.flags == kRowOverflowHeader) {
                if (bytes.size() < 4) throw Error(Error::Kind::Corrupt, "a forwarding row is too short");
                // A forwarding row's first four bytes point to where its data now lies.
                bytes = bytesAt(RowPointer::fromRaw(get32(bytes.data())));
            }
            // The id is that of the first place even when the bytes come from elsewhere, so
            // locate() accepts it later. A false answer ends the whole scan, not just this page.
            if (!fn(RowId{p, uint16_t(r)}, bytes)) return;
        }
    }
}

// Finds a live row: home is the place its id names, data the place its bytes lie. They differ only
// for a forwarded row. The id of a moved row's target is refused like that of a deleted row.
TableImpl::Located TableImpl::locate(RowId id) const {
    State& st = state();
    // Tested before the read, so an id with a foreign page number never reaches the pager.
    if (!st.owned.contains(id.page)) noSuchRow(name_, id);
    const uint8_t* page = db_.pager().read(id.page);
    if (page[0] != kDataPage || pageOwner(page) != tdefPage_ || id.row >= detail::rowCount(page)) noSuchRow(name_, id);
    RowSlot slot = rowSlot(page, id.row, id.page);
    if (isDeletedRow(slot.flags) || slot.flags == kRowOverflowTarget) noSuchRow(name_, id);
    Located loc;
    loc.home = loc.data = {id.page, uint8_t(id.row)};
    if (slot.flags == kRowOverflowHeader) {
        if (slot.end - slot.start < 4) throw Error(Error::Kind::Corrupt, "a forwarding row is too short");
        loc.data = RowPointer::fromRaw(get32(page + slot.start));
        loc.forwarded = true;
        // Called only for its checks: a bad forwarding pointer fails here, before a caller uses
        // loc.data.
        bytesAt(loc.data);
    }
    return loc;
}

// limit bears on long values only; other fields are decoded whole.
Value TableImpl::decodeColumn(const RowImage& image, const ColumnDef& col, size_t limit) const {
    // Comes before the null test because a Boolean's value is its mask bit: a clear bit means No,
    // not Null.
    if (col.column.type == ColumnType::Boolean) return Value(image.present(col));
    auto field = image.field(col);
    if (!field) return Value();
    if (isLongValue(col.column.type)) {
        Bytes data = readLongValue(db_.pager(), *field, limit);
        if (col.column.type == ColumnType::Memo) return Value(text::decodeStored(data.data(), data.size()));
        return Value(std::move(data));
    }
    return decodeField(col, *field);
}

std::vector<RowId> TableImpl::rowIds() const {
    DatabaseImpl::ReadScope fresh(db_);
    std::vector<RowId> ids;
    // The stored count only sizes the vector; the ids come from the scan.
    ids.reserve(state().def.rowCount);
    forEachRow([&](RowId id, std::span<const uint8_t>) {
        ids.push_back(id);
        return true;
    });
    return ids;
}

template <class Fn> void TableImpl::forEachDecoded(const std::vector<size_t>& wanted, Fn&& fn) const {
    const TableDef& def = state().def;
    std::vector<const ColumnDef*> defs;
    for (size_t c : wanted) {
        // Positions are checked before the first row is read, so a bad one fails even on an empty
        // table.
        if (c >= def.columns.size()) throw Error(Error::Kind::NotFound, "table \"" + name_ + "\" has no column " + std::to_string(c));
        defs.push_back(&def.columns[c]);
    }
    // One buffer serves every row, so a visitor must copy the values it wants to keep. values[k]
    // belongs to wanted[k], not to table column k.
    std::vector<Value> values(wanted.size());
    forEachRow([&](RowId id, std::span<const uint8_t> bytes) {
        RowImage image(def, bytes);
        for (size_t k = 0; k < defs.size(); ++k) values[k] = decodeColumn(image, *defs[k], SIZE_MAX);
        return fn(id, std::span<const Value>(values), bytes);
    });
}

void TableImpl::scan(const std::vector<size_t>& columns, const Visitor& visit) const {
    DatabaseImpl::ReadScope fresh(db_);
    std::vector<size_t> wanted = columns;
    // An empty list stands for all columns, in definition order.
    if (wanted.empty())
        for (size_t i = 0; i < state().def.columns.size(); ++i) wanted.push_back(i);
    forEachDecoded(wanted, [&](RowId id, std::span<const Value> values, std::span<const uint8_t>) { return visit(id, values); });
}

// Unlike scan, an empty column list decodes nothing here, and the visitor gets an empty span. Kept
// rows are stored whole, whichever columns were asked for.
StoredRows TableImpl::scanKeeping(const std::vector<size_t>& columns, const KeepingVisitor& visit) const {
    DatabaseImpl::ReadScope fresh(db_);
    const TableDef& def = state().def;
    StoredRows kept(std::make_shared<const RowLayout>(def));
    forEachDecoded(columns, [&](RowId id, std::span<const Value> values, std::span<const uint8_t> bytes) {
        const Visit answer = visit(id, values);
        if (answer == Visit::Keep) kept.keep(bytes);
        // Stop ends the scan without keeping the current row; any other answer goes on.
        return answer != Visit::Stop;
    });
    return kept;
}

std::vector<Value> TableImpl::read(RowId id) const {
    DatabaseImpl::ReadScope fresh(db_);
    Located loc = locate(id);
    RowImage image(state().def, bytesAt(loc.data));
    std::vector<Value> values;
    for (const ColumnDef& column : state().def.columns) values.push_back(decodeColumn(image, column, SIZE_MAX));
    return values;
}

Value TableImpl::read(RowId id, size_t column) const {
    DatabaseImpl::ReadScope fresh(db_);
    if (column >= columns().size()) throw Error(Error::Kind::NotFound, "table \"" + name_ + "\" has no column " + std::to_string(column));
    Located loc = locate(id);
    return decodeColumn(RowImage(state().def, bytesAt(loc.data)), state().def.columns[column], SIZE_MAX);
}

Bytes TableImpl::readPrefix(RowId id, size_t column, size_t n) const {
    DatabaseImpl::ReadScope fresh(db_);
    if (column >= columns().size()) throw Error(Error::Kind::NotFound, "table \"" + name_ + "\" has no column " + std::to_string(column));
    Located loc = locate(id);
    Value v = decodeColumn(RowImage(state().def, bytesAt(loc.data)), state().def.columns[column], n);
    // The cut is needed here too, since a field that is not a long value ignores n: with n = 4, a
    // 10-byte value is trimmed to 4 bytes here.
    if (const Bytes* b = v.get<Bytes>()) return Bytes(b->begin(), b->begin() + std::min(n, b->size()));
    // The test is on the value, not the column type, so an empty field gives no bytes even in a
    // text column.
    if (v.isNull()) return {};
    throw Error(Error::Kind::Conversion, "column \"" + columns_[column].name + "\" is not binary");
}

}  // namespace jet::detail
