#include <cstring>
#include <random>

#include "store/jet/bytes.h"
#include "store/jet/data_page.h"
#include "store/jet/database_impl.h"
#include "store/jet/error.h"
#include "store/jet/row_encode.h"
#include "store/jet/text_codec.h"

namespace jet::detail {
namespace {

constexpr size_t kTdefRowCount = 0x10;
constexpr size_t kTdefAutoNumber = 0x14;
constexpr size_t kTdefContinuationHeader = 8;

[[noreturn]] void noSuchRow(const std::string& table, RowId id) {
    throw Error(Error::Kind::NotFound, "table \"" + table + "\" has no row at page " + std::to_string(id.page) +
                                           ", row " + std::to_string(id.row));
}

Guid randomGuid() {
    static std::random_device rd;
    Guid g;
    for (auto& b : g.bytes) b = uint8_t(rd());
    g.bytes[7] = uint8_t((g.bytes[7] & 0x0F) | 0x40);
    return g;
}

}  // namespace

TableImpl::TableImpl(DatabaseImpl& db, std::string name, uint32_t tdefPage)
    : db_(db), name_(std::move(name)), tdefPage_(tdefPage) {
    state();
}

TableImpl::State& TableImpl::state() const {
    if (!state_) {
        std::vector<uint32_t> pages;
        auto buf = readTdefChain(db_.pager(), tdefPage_, &pages);
        TableDef def = parseTableDef(buf.data(), buf.size());
        def.name = name_;
        def.firstPage = tdefPage_;
        def.pages = std::move(pages);
        UsageMap owned = UsageMap::load(db_.pager(), def.ownedPages);
        state_ = std::make_unique<State>(State{std::move(def), std::move(owned)});
        columns_.clear();
        for (const auto& c : state_->def.columns) columns_.push_back(c.column);
    }
    return *state_;
}

const TableDef& TableImpl::def() const { return state().def; }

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



size_t TableImpl::rowCount() const {
    DatabaseImpl::ReadScope fresh(db_);
    return state().def.rowCount;
}

void TableImpl::invalidate() {
    state_.reset();
    write_.reset();
}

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
        if (page[0] != kDataPage || pageOwner(page) != tdefPage_) continue;
        unsigned n = detail::rowCount(page);
        for (unsigned r = 0; r < n; ++r) {
            RowSlot slot = rowSlot(page, r, p);
            if (isDeletedRow(slot.flags) || slot.flags == kRowOverflowTarget) continue;
            std::span<const uint8_t> bytes(page + slot.start, slot.end - slot.start);
            if (slot.flags == kRowOverflowHeader) {
                if (bytes.size() < 4) throw Error(Error::Kind::Corrupt, "a forwarding row is too short");
                bytes = bytesAt(RowPointer::fromRaw(get32(bytes.data())));
            }
            if (!fn(RowId{p, uint16_t(r)}, bytes)) return;
        }
    }
}

TableImpl::Located TableImpl::locate(RowId id) const {
    State& st = state();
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
        bytesAt(loc.data);
    }
    return loc;
}

Value TableImpl::decodeColumn(const RowImage& image, size_t column, size_t limit) const {
    const ColumnDef& col = state().def.columns.at(column);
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
    ids.reserve(state().def.rowCount);
    forEachRow([&](RowId id, std::span<const uint8_t>) {
        ids.push_back(id);
        return true;
    });
    return ids;
}

void TableImpl::scan(const std::vector<size_t>& columns, const Visitor& visit) const {
    DatabaseImpl::ReadScope fresh(db_);
    const TableDef& def = state().def;
    std::vector<size_t> wanted = columns;
    if (wanted.empty())
        for (size_t i = 0; i < def.columns.size(); ++i) wanted.push_back(i);
    for (size_t c : wanted)
        if (c >= def.columns.size()) throw Error(Error::Kind::NotFound, "table \"" + name_ + "\" has no column " + std::to_string(c));
    std::vector<Value> values(wanted.size());
    forEachRow([&](RowId id, std::span<const uint8_t> bytes) {
        RowImage image(def, bytes);
        for (size_t k = 0; k < wanted.size(); ++k) values[k] = decodeColumn(image, wanted[k], SIZE_MAX);
        return visit(id, values);
    });
}

std::vector<Value> TableImpl::read(RowId id) const {
    DatabaseImpl::ReadScope fresh(db_);
    Located loc = locate(id);
    RowImage image(state().def, bytesAt(loc.data));
    std::vector<Value> values;
    for (size_t c = 0; c < state().def.columns.size(); ++c) values.push_back(decodeColumn(image, c, SIZE_MAX));
    return values;
}

Value TableImpl::read(RowId id, size_t column) const {
    DatabaseImpl::ReadScope fresh(db_);
    if (column >= columns().size()) throw Error(Error::Kind::NotFound, "table \"" + name_ + "\" has no column " + std::to_string(column));
    Located loc = locate(id);
    return decodeColumn(RowImage(state().def, bytesAt(loc.data)), column, SIZE_MAX);
}

Bytes TableImpl::readPrefix(RowId id, size_t column, size_t n) const {
    DatabaseImpl::ReadScope fresh(db_);
    if (column >= columns().size()) throw Error(Error::Kind::NotFound, "table \"" + name_ + "\" has no column " + std::to_string(column));
    Located loc = locate(id);
    Value v = decodeColumn(RowImage(state().def, bytesAt(loc.data)), column, n);
    if (const Bytes* b = v.get<Bytes>()) return Bytes(b->begin(), b->begin() + std::min(n, b->size()));
    if (v.isNull()) return {};
    throw Error(Error::Kind::Conversion, "column \"" + columns_[column].name + "\" is not binary");
}

// ---- writing ----

void TableImpl::requireWritable() const {
    const TableDef& def = state().def;
    if (def.numRealIdx > 0)
        throw Error(Error::Kind::Refused, "table \"" + name_ + "\" has indexes, which this engine does not maintain; "
                                          "writes to it are refused");
}

TableImpl::WriteState& TableImpl::writeState() {
    if (!write_) {
        write_ = std::make_unique<WriteState>(WriteState{UsageMap::load(db_.pager(), state().def.freeSpacePages), {}, false});
    }
    return *write_;
}

LongValueSpace TableImpl::longValueSpace(size_t column) {
    WriteState& ws = writeState();
    auto it = ws.longValueMaps.find(column);
    if (it == ws.longValueMaps.end()) {
        const ColumnDef& col = state().def.columns[column];
        if (col.lvOwnedMap.page == 0 || col.lvFreeMap.page == 0)
            throw Error(Error::Kind::Refused, "column \"" + col.column.name + "\" has no long-value page maps; writes refused");
        it = ws.longValueMaps
                 .emplace(column, std::make_pair(UsageMap::load(db_.pager(), col.lvOwnedMap),
                                                 UsageMap::load(db_.pager(), col.lvFreeMap)))
                 .first;
    }
    return LongValueSpace{db_.pager(), it->second.first, it->second.second,
                          [this] { return db_.allocatePage(0); }, [this](uint32_t p) { db_.releasePage(p); }};
}

TableImpl::Prepared TableImpl::prepare(const std::vector<Value>& values) const {
    const TableDef& def = state().def;
    if (values.size() != def.columns.size())
        throw Error(Error::Kind::Conversion, "table \"" + name_ + "\" has " + std::to_string(def.columns.size()) +
                                                 " columns, the row " + std::to_string(values.size()) + " values");
    Prepared p;
    p.fields.resize(values.size());
    p.longData.resize(values.size());
    uint32_t counter = def.autoNumber;
    for (size_t i = 0; i < values.size(); ++i) {
        const ColumnDef& col = def.columns[i];
        const Value* v = &values[i];
        Value generated;
        if (col.column.autoNumber && v->isNull()) {
            if (col.column.type == ColumnType::Long) generated = Value(int64_t(++counter));
            else if (col.column.type == ColumnType::GUID) generated = Value(randomGuid());
            v = &generated;
            p.autoNumber = counter;
        } else if (col.column.autoNumber && col.column.type == ColumnType::Long) {
            if (const int64_t* n = v->get<int64_t>(); n && *n > int64_t(counter)) {
                counter = uint32_t(*n);
                p.autoNumber = counter;
            }
        }
        if (isLongValue(col.column.type)) {
            if (!v->isNull()) {
                p.longData[i] = longValueData(col, *v);
                if (p.longData[i]->size() > kMaxLongValue)
                    throw Error(Error::Kind::Conversion, "column \"" + col.column.name + "\": value larger than 1 GB");
                // The row holds the header, plus the data when it stays inline.
                Bytes placeholder(kLongValueHeader, 0);
                if (p.longData[i]->size() <= kMaxInlineLongValue)
                    placeholder.insert(placeholder.end(), p.longData[i]->begin(), p.longData[i]->end());
                p.fields[i] = std::move(placeholder);
            }
        } else {
            p.fields[i] = encodeField(col, *v);
        }
    }
    buildRow(def, p.fields);  // the row-size check, before anything is written
    return p;
}

Bytes TableImpl::finishRow(Prepared& p, std::optional<std::span<const uint8_t>> oldRow) {
    const TableDef& def = state().def;
    std::optional<RowImage> old;
    if (oldRow) old.emplace(def, *oldRow);
    for (size_t i = 0; i < def.columns.size(); ++i) {
        const ColumnDef& col = def.columns[i];
        if (!isLongValue(col.column.type)) continue;
        std::optional<std::span<const uint8_t>> oldField;
        if (old) oldField = old->field(col);
        if (oldField && p.longData[i] && readLongValue(db_.pager(), *oldField) == *p.longData[i]) {
            p.fields[i] = Bytes(oldField->begin(), oldField->end());  // unchanged: keep its pages
            continue;
        }
        LongValueSpace space = longValueSpace(i);
        if (oldField) releaseLongValue(space, *oldField);
        if (p.longData[i]) p.fields[i] = writeLongValue(space, *p.longData[i]);
    }
    if (p.autoNumber) {
        state().def.autoNumber = *p.autoNumber;
        writeState().tdefDirty = true;
    }
    return buildRow(def, p.fields);
}

RowPointer TableImpl::placeRow(std::span<const uint8_t> row, uint16_t flags) {
    State& st = state();
    WriteState& ws = writeState();
    Pager& pager = db_.pager();
    uint32_t last = st.owned.pages().empty() ? 0 : *st.owned.pages().rbegin();
    if (last) {
        const uint8_t* page = pager.read(last);
        if (page[0] == kDataPage && pageOwner(page) == tdefPage_ && canAppend(page, row.size()))
            return {last, uint8_t(appendRow(pager.write(last), row, flags))};
        ws.free.remove(last);
    }
    // New rows go after every older one: the new page lies above the table's last page.
    uint32_t fresh = db_.allocatePage(last);
    uint8_t* page = pager.write(fresh);
    initDataPage(page, tdefPage_);
    st.owned.add(fresh);
    ws.free.add(fresh);
    return {fresh, uint8_t(appendRow(page, row, flags))};
}

void TableImpl::removeAt(RowPointer at) {
    uint8_t* page = db_.pager().write(at.page);
    setRowFlags(page, at.row, kRowDeleted);
    if (!hasLiveRows(page)) {
        state().owned.remove(at.page);
        writeState().free.remove(at.page);
        std::memset(page, 0, kPageSize);
        db_.releasePage(at.page);
    }
}

void TableImpl::releaseLongValues(std::span<const uint8_t> row) {
    const TableDef& def = state().def;
    RowImage image(def, row);
    for (size_t i = 0; i < def.columns.size(); ++i) {
        if (!isLongValue(def.columns[i].column.type)) continue;
        if (auto field = image.field(def.columns[i])) {
            LongValueSpace space = longValueSpace(i);
            releaseLongValue(space, *field);
        }
    }
}

RowId TableImpl::insert(const std::vector<Value>& values) {
    DatabaseImpl::ReadScope fresh(db_);
    requireWritable();
    Prepared p = prepare(values);
    DatabaseImpl::WriteScope scope(db_);
    Bytes row = finishRow(p, std::nullopt);
    RowPointer at = placeRow(row, 0);
    state().def.rowCount++;
    writeState().tdefDirty = true;
    scope.commit();
    return RowId{at.page, at.row};
}

void TableImpl::update(RowId id, const std::vector<Value>& values) {
    DatabaseImpl::ReadScope fresh(db_);
    requireWritable();
    Located loc = locate(id);
    Prepared p = prepare(values);
    DatabaseImpl::WriteScope scope(db_);
    auto oldBytes = bytesAt(loc.data);
    Bytes oldRow(oldBytes.begin(), oldBytes.end());
    Bytes row = finishRow(p, std::span<const uint8_t>(oldRow));
    Pager& pager = db_.pager();
    uint16_t flags = loc.forwarded ? kRowOverflowTarget : 0;
    if (!replaceRow(pager.write(loc.data.page), loc.data.row, row, flags, loc.data.page)) {
        // The page cannot hold the longer row: move it, leaving a pointer at its place.
        RowPointer target = placeRow(row, kRowOverflowTarget);
        if (loc.forwarded) removeAt(loc.data);
        uint8_t pointer[4];
        put32(pointer, target.raw());
        if (!replaceRow(pager.write(loc.home.page), loc.home.row, pointer, kRowOverflowHeader, loc.home.page))
            throw Error(Error::Kind::Corrupt, "cannot write a forwarding pointer on page " + std::to_string(loc.home.page));
    }
    scope.commit();
}

void TableImpl::remove(RowId id) {
    DatabaseImpl::ReadScope fresh(db_);
    requireWritable();
    Located loc = locate(id);
    DatabaseImpl::WriteScope scope(db_);
    auto bytes = bytesAt(loc.data);
    releaseLongValues(Bytes(bytes.begin(), bytes.end()));
    if (loc.forwarded) removeAt(loc.data);
    removeAt(loc.home);
    State& st = state();
    if (st.def.rowCount > 0) st.def.rowCount--;
    writeState().tdefDirty = true;
    if (st.def.rowCount == 0) {
        // An empty table holds no long values: give back all of their pages.
        for (size_t i = 0; i < st.def.columns.size(); ++i) {
            if (!isLongValue(st.def.columns[i].column.type)) continue;
            LongValueSpace space = longValueSpace(i);
            for (uint32_t page : space.owned.pages()) db_.releasePage(page);
            space.owned.clear();
            space.free.clear();
        }
    }
    scope.commit();
}

void TableImpl::writeTdefBytes(size_t offset, std::span<const uint8_t> bytes) {
    const auto& pages = state().def.pages;
    for (size_t i = 0; i < bytes.size(); ++i) {
        size_t at = offset + i, page = 0, inPage = at;
        if (at >= kPageSize) {
            size_t cont = kPageSize - kTdefContinuationHeader;
            page = 1 + (at - kPageSize) / cont;
            inPage = kTdefContinuationHeader + (at - kPageSize) % cont;
        }
        if (page >= pages.size()) throw Error(Error::Kind::Corrupt, "table definition is shorter than it says");
        db_.pager().write(pages[page])[inPage] = bytes[i];
    }
}

void TableImpl::flush() {
    if (!write_) return;
    State& st = state();
    WriteState& ws = *write_;
    Pager& pager = db_.pager();
    auto allocate = [this] { return db_.allocatePage(0); };
    st.owned.store(pager, allocate);
    ws.free.store(pager, allocate);
    for (auto& [column, maps] : ws.longValueMaps) {
        maps.first.store(pager, allocate);
        maps.second.store(pager, allocate);
    }
    if (ws.tdefDirty) {
        uint8_t counters[8];
        put32(counters, st.def.rowCount);
        put32(counters + 4, st.def.autoNumber);
        writeTdefBytes(kTdefRowCount, std::span<const uint8_t>(counters, 4));
        writeTdefBytes(kTdefAutoNumber, std::span<const uint8_t>(counters + 4, 4));
        ws.tdefDirty = false;
    }
}

void TableImpl::widenText(size_t column, uint16_t characters) {
    DatabaseImpl::ReadScope fresh(db_);
    if (column >= columns().size()) throw Error(Error::Kind::NotFound, "table \"" + name_ + "\" has no column " + std::to_string(column));
    ColumnDef& col = state().def.columns[column];
    if (col.column.type != ColumnType::Text)
        throw Error(Error::Kind::Refused, "column \"" + col.column.name + "\" is not a Text column");
    if (characters > 255) throw Error(Error::Kind::Refused, "a Text column holds at most 255 characters");
    uint16_t length = uint16_t(characters * 2);
    if (length <= col.column.length) return;
    DatabaseImpl::WriteScope scope(db_);
    auto buf = readTdefChain(db_.pager(), tdefPage_, nullptr);
    uint16_t numCols = get16(buf.data() + 0x2D);
    size_t first = 0x3F + 12 * size_t(state().def.numRealIdx);
    for (size_t k = 0; k < numCols; ++k) {
        size_t at = first + 25 * k;
        if (at + 25 > buf.size()) throw Error(Error::Kind::Corrupt, "table definition is cut short");
        if (get16(buf.data() + at + 0x05) != col.number) continue;
        uint8_t le[2];
        put16(le, length);
        writeTdefBytes(at + 0x17, le);
    }
    col.column.length = length;
    columns_[column].length = length;
    scope.commit();
}

}  // namespace jet::detail
