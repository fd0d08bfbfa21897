// Adding, changing and removing rows; the table's maps and counters written back.
#include <algorithm>
#include <cstring>
#include <random>

#include "store/jet/bytes.h"
#include "store/jet/data_page.h"
#include "store/jet/database_impl.h"
#include "store/jet/error.h"
#include "store/jet/row_encode.h"

namespace jet::detail {
namespace {

// Writes rows into a table's data pages and keeps its indexes, long values, usage maps and
// counters in step with them. A new or changed row is first checked and built in memory by
// prepare, then the index changes are planned, and after scope.changing() finishRow stores the
// long values and placeRow or replaceRow puts the bytes on a page. Row count, autonumber and page
// maps change in memory as this goes on, and flush writes them back to the file. A path that
// changes something ends in scope.commit(); an exception leaves before it.
constexpr uint8_t kSystemTable = 0x53;

Guid randomGuid() {
    static std::random_device rd;
    Guid g;
    for (auto& b : g.bytes) b = uint8_t(rd());
    g.bytes[7] = uint8_t((g.bytes[7] & 0x0F) | 0x40);
    return g;
}

}  // namespace


// Refuses on either sign of a relationship, a foreign table page or a foreign table type, so one
// such logical index makes the whole table read-only. The row-changing entry points call this
// before they locate, prepare or write.
void TableImpl::requireWritable() const {
    const TableDef& def = state().def;
    if (def.tableType == kSystemTable)
        throw Error(Error::Kind::Refused, "\"" + name_ + "\" is a system table; writes to it are refused");
    for (const LogicalIndexDef& li : def.indexes)
        if (li.fkOtherTdef != 0 || li.fkTableType != 0)
            throw Error(Error::Kind::Refused, "table \"" + name_ + "\" takes part in a relationship, which this engine "
                                              "does not enforce; writes to it are refused");
}

TableImpl::WriteState& TableImpl::writeState() {
    // Loaded on the first write and kept, so later calls change the same maps. A null write_ also
    // tells flush that this table has nothing to store.
    if (!write_) {
        write_ = std::make_unique<WriteState>(WriteState{UsageMap::load(db_.pager(), state().def.freeSpacePages), {}, false});
    }
    return *write_;
}

// Gives access to one column's long-value pages. The column's two maps are loaded once and then
// stay in the write state, where flush finds them. A map pointer with page 0 means the column has
// no map, and the write is refused.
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

// Does the work that can fail on bad input without touching a page or the table's counter. The
// result in p is provisional: long-value fields are placeholders until finishRow replaces them,
// and a new autonumber stays in p until finishRow stores it.
void TableImpl::prepare(const std::vector<Value>& values, Prepared& p) const {
    State& st = state();
    const TableDef& def = st.def;
    if (values.size() != def.columns.size())
        throw Error(Error::Kind::Conversion, "table \"" + name_ + "\" has " + std::to_string(def.columns.size()) +
                                                 " columns, the row " + std::to_string(values.size()) + " values");
    // append passes the same Prepared for row after row, so what the row before left here must go.
    p.adjusted.clear();
    p.autoNumber.reset();
    if (st.hasLongValues) {
        p.longData.assign(values.size(), std::nullopt);
        p.longFields.assign(values.size(), std::nullopt);
    }
    // A local copy, so a row refused further down uses up no number.
    uint32_t counter = def.autoNumber;
    const std::vector<bool>& required = requiredColumns();
    for (size_t i = 0; i < values.size(); ++i) {
        const ColumnDef& col = def.columns[i];
        const Value* v = &values[i];
        Value generated;
        // With the counter at 10, a null Long gets 11. An explicit 50 raises the counter to 50, so
        // the next null gets 51, while an explicit 7 is stored as given and leaves the counter at
        // 10.
        if (col.column.autoNumber && v->isNull()) {
            if (col.column.type == ColumnType::Long) generated = Value(int64_t(++counter));
            else if (col.column.type == ColumnType::GUID) generated = Value(randomGuid());
            p.autoNumber = counter;
        } else if (col.column.autoNumber && col.column.type == ColumnType::Long) {
            if (const int64_t* n = v->get<int64_t>(); n && *n > int64_t(counter)) {
                counter = uint32_t(*n);
                p.autoNumber = counter;
            }
        } else if (col.column.fixedLength && col.column.type == ColumnType::Text && v->is<std::string>()) {
            generated = Value(paddedFixedText(col, v->as<std::string>()));  // as it is stored and keyed
        }
        if (!generated.isNull()) {
            // The caller's values are copied only when the first one has to be replaced; an empty
            // adjusted means the row goes in as given.
            if (p.adjusted.empty()) p.adjusted = values;
            p.adjusted[i] = std::move(generated);
            // The checks below must see the generated value; otherwise a required autonumber
            // column left null would be refused.
            v = &p.adjusted[i];
        }
        // Tested after generation. A null Boolean passes even when the column is required.
        if (v->isNull() && required[i] && col.column.type != ColumnType::Boolean)
            throw Error(Error::Kind::Conversion, "table \"" + name_ + "\": column \"" + col.column.name +
                                                     "\" is required and may not be empty");
        if (isLongValue(col.column.type) && !v->isNull()) {
            p.longData[i] = longValueData(col, *v);
            if (p.longData[i]->size() > kMaxLongValue)
                throw Error(Error::Kind::Conversion, "column \"" + col.column.name + "\": value larger than 1 GB");
            // The row holds the header, plus the data when it stays inline.
            Bytes placeholder(kLongValueHeader, 0);
            // The placeholder has the length a freshly written field takes in the row: the header
            // alone for data kept on other pages, header plus data for inline values. That lets
            // the build below find a row that is too long before anything is stored.
            if (p.longData[i]->size() <= kMaxInlineLongValue)
                placeholder.insert(placeholder.end(), p.longData[i]->begin(), p.longData[i]->end());
            p.longFields[i] = std::move(placeholder);
        }
    }
    // Built now also to check its size before anything is written.
    rowWriter().build(p.values(values), p.longFields, p.row);
}

// Turns a prepared row into its final bytes. Long values are stored first, because the row holds
// the fields that writeLongValue returns; the row is then built a second time with them. oldRow is
// given for an update only, and its long values are either kept or released here.
void TableImpl::finishRow(Prepared& p, const std::vector<Value>& values, std::optional<std::span<const uint8_t>> oldRow) {
    State& st = state();
    const TableDef& def = st.def;
    if (p.autoNumber) {
        st.def.autoNumber = *p.autoNumber;
        writeState().tdefDirty = true;
    }
    // Without long-value columns, the row built by prepare is already final.
    if (!st.hasLongValues) return;
    std::optional<RowImage> old;
    if (oldRow) old.emplace(def, *oldRow);
    for (size_t i = 0; i < def.columns.size(); ++i) {
        const ColumnDef& col = def.columns[i];
        if (!isLongValue(col.column.type)) continue;
        std::optional<std::span<const uint8_t>> oldField;
        if (old) oldField = old->field(col);
        // Compares the whole stored value, not just the field in the row. If they are equal, the
        // old field is copied and its pages must not be released, since the new row goes on
        // pointing at them.
        if (oldField && p.longData[i] && readLongValue(db_.pager(), *oldField) == *p.longData[i]) {
            p.longFields[i] = Bytes(oldField->begin(), oldField->end());  // unchanged: keep its pages
            continue;
        }
        LongValueSpace space = longValueSpace(i);
        // A value that becomes null is released and nothing is written; its field stays empty, as
        // prepare left it. A null that gets a value takes only the second step.
        if (oldField) releaseLongValue(space, *oldField);
        if (p.longData[i]) p.longFields[i] = writeLongValue(space, *p.longData[i]);
    }
    rowWriter().build(p.values(values), p.longFields, p.row);
}

RowPointer TableImpl::placeRow(std::span<const uint8_t> row, uint16_t flags, AppendPage* appending) {
    State& st = state();
    WriteState& ws = writeState();
    Pager& pager = db_.pager();
    // Rows go on the table's last page, or on a new page above it.
    uint32_t last = appending && appending->page ? appending->page
                                                 : st.owned.pages().empty() ? 0 : *st.owned.pages().rbegin();
    auto placed = [&](uint32_t pageNumber, uint8_t* page, size_t free) {
        const unsigned r = appendRow(page, row, flags, free);
        // A row costs its own bytes plus 2 for its entry in the page's row table. With 100 bytes
        // free, a 40-byte row leaves 58, so the next row may have at most 56 bytes.
        if (appending) *appending = {pageNumber, free - row.size() - 2};
        return RowPointer{pageNumber, uint8_t(r)};
    };
    if (last) {
        const uint8_t* page = pager.read(last);
        // The row limit is tested apart from the free bytes, because many tiny rows could use up
        // the row numbers first, and a row number has to fit in one byte.
        if (page[0] == kDataPage && pageOwner(page) == tdefPage_ && detail::rowCount(page) < kMaxRowsPerPage) {
            // Adding many, the page's free bytes are known from the row before.
            const size_t free = appending && appending->page == last ? appending->free : freeSpace(page);
            if (free >= row.size() + 2) return placed(last, pager.write(last), free);
        }
        // The page could not take this row, so it leaves the free-space map even if a shorter row
        // would still fit.
        ws.free.remove(last);
    }
    uint32_t fresh = db_.allocatePage(last);
    uint8_t* page = pager.write(fresh);
    initDataPage(page, tdefPage_);
    // A new page must enter both maps: the owned map makes it part of the table and the candidate
    // for the next row, the free map lists it as having room.
    st.owned.add(fresh);
    ws.free.add(fresh);
    return placed(fresh, page, freeSpace(page));
}

// Flags the row as deleted without moving others, so their row numbers, which indexes and
// forwarding pointers use, stay valid. When the last live row goes, the page leaves both maps
// before it is released, so that the table no longer claims a page that may be handed out again.
void TableImpl::removeAt(RowPointer at) {
    uint8_t* page = db_.pager().write(at.page);
    setRowFlags(page, at.row, kRowDeleted);
    if (!hasLiveRows(page)) {
        state().owned.remove(at.page);
        writeState().free.remove(at.page);
        db_.releasePage(at.page);
    }
}

// Gives back every long-value page of the table without looking at single values, so it is right
// only when no row is left to refer to them.
void TableImpl::releaseAllLongValues() {
    State& st = state();
    for (size_t i = 0; i < st.def.columns.size(); ++i) {
        if (!isLongValue(st.def.columns[i].column.type)) continue;
        LongValueSpace space = longValueSpace(i);
        for (uint32_t page : space.owned.pages()) db_.releasePage(page);
        space.owned.clear();
        space.free.clear();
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

// The order is fixed: finishRow must produce the final bytes before placeRow can store them, and
// the index entries need the address placeRow returns.
RowId TableImpl::addPrepared(Prepared& p, const std::vector<Value>& values, std::vector<IndexPlan>& indexPlans,
                             AppendPage* appending) {
    finishRow(p, values, std::nullopt);
    RowPointer at = placeRow(p.row, 0, appending);
    writeIndexes(indexPlans, RowId{at.page, at.row});
    state().def.rowCount++;
    writeState().tdefDirty = true;
    return RowId{at.page, at.row};
}

RowId TableImpl::insert(const std::vector<Value>& values) {
    DatabaseImpl::WriteScope scope(db_);
    requireWritable();
    Prepared p;
    prepare(values, p);
    // Planned before scope.changing(), so a refusal at this stage leaves the table as it was.
    auto indexPlans = planIndexes(nullptr, {}, &p.values(values));
    scope.changing();
    const RowId id = addPrepared(p, values, indexPlans);
    scope.commit();
    return id;
}

// Adds many rows under one write scope with a single commit after the last. If produce or any row
// throws, the commit is not reached. Each row sees the counter left by the one before, and the
// remembered AppendPage spares measuring the page's free space again.
size_t TableImpl::append(const std::function<void(const RowSink&)>& produce) {
    DatabaseImpl::WriteScope scope(db_);
    requireWritable();
    Prepared p;
    AppendPage appending;
    size_t added = 0;
    produce([&](const std::vector<Value>& values) {
        prepare(values, p);
        auto indexPlans = planIndexes(nullptr, {}, &p.values(values));
        scope.changing();
        addPrepared(p, values, indexPlans, &appending);
        ++added;
    });
    scope.commit();
    return added;
}

// Replaces a row under an unchanged RowId. If the row has to move, its home slot keeps a pointer
// to the new place, so index entries go on naming the home slot.
void TableImpl::update(RowId id, const std::vector<Value>& values) {
    DatabaseImpl::WriteScope scope(db_);
    requireWritable();
    Located loc = locate(id);
    Prepared p;
    prepare(values, p);
    std::vector<IndexPlan> indexPlans;
    if (!state().def.realIndexes.empty()) {
        // The old values are needed only to find the index entries to change, so a table without
        // real indexes skips this read.
        std::vector<Value> old = read(id);
        indexPlans = planIndexes(&old, id, &p.values(values));
    }
    scope.changing();
    writeIndexes(indexPlans, id);
    auto oldBytes = bytesAt(loc.data);
    // finishRow gets its own copy of the old bytes, independent of the page while long values are
    // released and written.
    Bytes oldRow(oldBytes.begin(), oldBytes.end());
    finishRow(p, values, std::span<const uint8_t>(oldRow));
    const Bytes& row = p.row;
    Pager& pager = db_.pager();
    // A row already living away from home must keep its overflow mark when rewritten in place.
    uint16_t flags = loc.forwarded ? kRowOverflowTarget : 0;
    if (!replaceRow(pager.write(loc.data.page), loc.data.row, row, flags, loc.data.page)) {
        // The page cannot hold the longer row: move it, leaving a pointer at its place.
        RowPointer target = placeRow(row, kRowOverflowTarget);
        // The earlier target goes once the new one exists, and the home slot is then pointed at
        // the new one. A row moved twice is thus still one hop from home, not a chain.
        if (loc.forwarded) removeAt(loc.data);
        uint8_t pointer[4];
        // The pointer packs the page into the upper 24 bits and the row into the low byte: page
        // 0x123, row 5 becomes 0x00012305.
        put32(pointer, target.raw());
        if (!replaceRow(pager.write(loc.home.page), loc.home.row, pointer, kRowOverflowHeader, loc.home.page))
            throw Error(Error::Kind::Corrupt, "cannot write a forwarding pointer on page " + std::to_string(loc.home.page));
    }
    scope.commit();
}

void TableImpl::remove(RowId id) {
    DatabaseImpl::WriteScope scope(db_);
    requireWritable();
    Located loc = locate(id);
    std::vector<IndexPlan> indexPlans;
    if (!state().def.realIndexes.empty()) {
        std::vector<Value> old = read(id);
        indexPlans = planIndexes(&old, id, nullptr);
    }
    scope.changing();
    writeIndexes(indexPlans, id);
    auto bytes = bytesAt(loc.data);
    // Must run while the row is still readable, since its fields are the only way to its
    // long-value pages.
    releaseLongValues(Bytes(bytes.begin(), bytes.end()));
    // A forwarded row takes up two slots, the data and the pointer at home, and both have to go.
    if (loc.forwarded) removeAt(loc.data);
    removeAt(loc.home);
    State& st = state();
    if (st.def.rowCount > 0) st.def.rowCount--;
    writeState().tdefDirty = true;
    if (st.def.rowCount == 0) releaseAllLongValues();
    scope.commit();
}

void TableImpl::clear() {
    DatabaseImpl::WriteScope scope(db_);
    requireWritable();
    State& st = state();
    std::vector<IndexPlan> emptied;
    for (size_t i = 0; i < st.def.realIndexes.size(); ++i) {
        indexRoot(st.def.realIndexes[i]);
        emptied.push_back({i, {}, false});
    }
    // Both are tested, so a table with pages but a zero count, or the reverse, is still put in
    // order. Leaving here skips the commit, as nothing has changed.
    if (st.owned.pages().empty() && st.def.rowCount == 0) return;
    scope.changing();
    writeIndexes(emptied, {});
    for (uint32_t page : st.owned.pages()) db_.releasePage(page);
    st.owned.clear();
    writeState().free.clear();
    releaseAllLongValues();
    // The autonumber is left alone, so numbering goes on after the highest number used rather than
    // starting again.
    st.def.rowCount = 0;
    writeState().tdefDirty = true;
    scope.commit();
}

// Maps an offset in the logical definition buffer to a page of the chain. The first page counts in
// full, header included; later ones contribute only what follows their 8-byte header. Offset
// kPageSize therefore lands on page 1 at byte 8. Going byte by byte lets a field straddle two
// pages.
void TableImpl::writeTdefBytes(size_t offset, std::span<const uint8_t> bytes) {
    const auto& pages = state().def.pages;
    for (size_t i = 0; i < bytes.size(); ++i) {
        size_t at = offset + i, page = 0, inPage = at;
        if (at >= kPageSize) {
            size_t cont = kPageSize - kTdefPageHeaderSize;
            page = 1 + (at - kPageSize) / cont;
            inPage = kTdefPageHeaderSize + (at - kPageSize) % cont;
        }
        if (page >= pages.size()) throw Error(Error::Kind::Corrupt, "table definition is shorter than it says");
        db_.pager().write(pages[page])[inPage] = bytes[i];
    }
}

// Stores the maps in any case once the table has a write state, but the counters only when
// tdefDirty is set; a change to rowCount or autoNumber that does not set it would not reach the
// file here.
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
        writeTdefBytes(kTdefRowCountOffset, std::span<const uint8_t>(counters, 4));
        writeTdefBytes(kTdefAutoNumberOffset, std::span<const uint8_t>(counters + 4, 4));
        for (size_t i = 0; i < st.def.realIndexes.size(); ++i) {
            uint8_t unique[4];
            put32(unique, st.def.realIndexes[i].uniqueEntryCount);
            // Only the four bytes at +4 of each 12-byte entry are replaced: offset 67 for the
            // first index, 79 for the second.
            writeTdefBytes(kTdefHeaderSize + kRealIndexCounterSize * i + 4, unique);
        }
        ws.tdefDirty = false;
    }
}

void TableImpl::widenText(size_t column, uint16_t characters) {
    DatabaseImpl::WriteScope scope(db_);
    if (column >= columns().size()) throw Error(Error::Kind::NotFound, "table \"" + name_ + "\" has no column " + std::to_string(column));
    ColumnDef& col = state().def.columns[column];
    if (col.column.type != ColumnType::Text)
        throw Error(Error::Kind::Refused, "column \"" + col.column.name + "\" is not a Text column");
    if (characters > 255) throw Error(Error::Kind::Refused, "a Text column holds at most 255 characters");
    // Lengths are kept in bytes, two per character, so 255 characters give 510. A request that is
    // not longer than the present length returns without a change; a column is never narrowed.
    uint16_t length = uint16_t(characters * 2);
    if (length <= col.column.length) return;
    scope.changing();
    auto buf = readTdefChain(db_.pager(), tdefPage_, nullptr);
    uint16_t numCols = get16(buf.data() + 0x2D);
    // Column descriptors follow the index counters. With 2 real indexes they start at 63 + 24 =
    // 87, and the fourth one is at 87 + 75 = 162.
    size_t first = 0x3F + 12 * size_t(state().def.numRealIdx);
    for (size_t k = 0; k < numCols; ++k) {
        size_t at = first + 25 * k;
        if (at + 25 > buf.size()) throw Error(Error::Kind::Corrupt, "table definition is cut short");
        // Matched by the stored column number, not by position, since numbers of deleted columns
        // leave gaps.
        if (get16(buf.data() + at + 0x05) != col.number) continue;
        uint8_t le[2];
        put16(le, length);
        writeTdefBytes(at + 0x17, le);
    }
    // The length lives in the definition and in columns_ as well as in the file; all of them must
    // change together.
    col.column.length = length;
    columns_[column].length = length;
    state().writer.reset();  // it keeps the old length
    scope.commit();
}

}  // namespace jet::detail
