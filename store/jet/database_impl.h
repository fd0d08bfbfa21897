#pragma once
// The engine behind Database and Table.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/jet/database.h"
#include "store/jet/index_page.h"
#include "store/jet/long_value.h"
#include "store/jet/pager.h"
#include "store/jet/row_decode.h"
#include "store/jet/row_encode.h"
#include "store/jet/tdef.h"
#include "store/jet/usage_map.h"

namespace jet::detail {

class DatabaseImpl;

class TableImpl : public Table {
public:
    TableImpl(DatabaseImpl& db, std::string name, uint32_t tdefPage);

    const std::string& name() const override { return name_; }
    const std::vector<Column>& columns() const override;
    std::optional<size_t> columnIndex(std::string_view name) const override;
    size_t rowCount() const override;
    std::vector<RowId> rowIds() const override;
    void scan(const std::vector<size_t>& columns, const Visitor& visit) const override;
    StoredRows scanKeeping(const std::vector<size_t>& columns, const KeepingVisitor& visit) const override;
    std::vector<Value> read(RowId id) const override;
    Value read(RowId id, size_t column) const override;
    Bytes readPrefix(RowId id, size_t column, size_t n) const override;
    RowId insert(const std::vector<Value>& values) override;
    void update(RowId id, const std::vector<Value>& values) override;
    void remove(RowId id) override;
    void clear() override;
    size_t append(const std::function<void(const RowSink&)>& produce) override;
    void widenText(size_t column, uint16_t characters) override;

    const TableDef& def() const;
    // Per column: whether the table's properties mark it Required (read on first use).
    const std::vector<bool>& requiredColumns() const;
    // Drops what was loaded, after a rollback.
    void invalidate();
    // Writes changed usage maps and TDEF counters into their pages.
    void flush();

private:
    struct State {
        TableDef def;
        UsageMap owned;
        bool hasLongValues = false;
        std::optional<std::vector<bool>> required;
        std::optional<RowWriter> writer;  // made at the first write
    };
    struct WriteState {
        UsageMap free;
        std::map<size_t, std::pair<UsageMap, UsageMap>> longValueMaps;  // by column position
        bool tdefDirty = false;
    };
    State& state() const;
    WriteState& writeState();
    void requireWritable() const;
    LongValueSpace longValueSpace(size_t column);

    // The bytes of a live row reached from its id (following a forwarding pointer).
    struct Located {
        RowPointer home;     // where the id points
        RowPointer data;     // where the bytes are
        bool forwarded = false;
    };
    Located locate(RowId id) const;
    std::span<const uint8_t> bytesAt(RowPointer at) const;
    template <class Fn> void forEachRow(Fn&& fn) const;
    // Visits every row with the given columns decoded.
    template <class Fn> void forEachDecoded(const std::vector<size_t>& wanted, Fn&& fn) const;
    Value decodeColumn(const RowImage& image, const ColumnDef& column, size_t limit) const;

    // A row converted and built before anything is written: long values still as payloads.
    struct Prepared {
        std::vector<Value> adjusted;                    // the values with autonumbers and padded text, when any
        std::vector<std::optional<Bytes>> longData;    // by column position, tables with long values only
        std::vector<std::optional<Bytes>> longFields;  // their fields in the row
        std::optional<uint32_t> autoNumber;            // the counter after this row
        Bytes row;  // built, finished once the long values are written
        // The values as they are stored.
        const std::vector<Value>& values(const std::vector<Value>& given) const { return adjusted.empty() ? given : adjusted; }
    };
    // Into `p`, reusing its buffers.
    void prepare(const std::vector<Value>& values, Prepared& p) const;
    // Writes the long values (keeping those equal to the old row's) and builds the row into
    // p.row.
    void finishRow(Prepared& p, const std::vector<Value>& values, std::optional<std::span<const uint8_t>> oldRow);
    RowWriter& rowWriter() const;
    // The page rows are being added to and its free bytes, while one call adds many.
    struct AppendPage {
        uint32_t page = 0;
        size_t free = 0;
    };
    RowPointer placeRow(std::span<const uint8_t> row, uint16_t flags, AppendPage* appending = nullptr);

    // Index upkeep, for indexes that live on one leaf page: each real index's new entry
    // list, checked (uniqueness, required keys, room) before anything is written; then
    // written, the new row's entry taking its final id.
    struct IndexPlan {
        size_t index = 0;
        std::vector<IndexEntry> entries;
        bool newKey = false;
    };
    std::vector<IndexPlan> planIndexes(const std::vector<Value>* oldValues, RowId id,
                                       const std::vector<Value>* newValues) const;
    void writeIndexes(std::vector<IndexPlan>& plans, RowId placed);
    // Adds one prepared row and its planned index entries.
    RowId addPrepared(Prepared& p, const std::vector<Value>& values, std::vector<IndexPlan>& indexPlans,
                      AppendPage* appending = nullptr);
    // The root page of a real index, refused when the index has more than that page.
    const uint8_t* indexRoot(const RealIndexDef& index) const;
    void removeAt(RowPointer at);
    void releaseLongValues(std::span<const uint8_t> row);
    // An empty table holds no long values: all of their pages are given back.
    void releaseAllLongValues();
    void writeTdefBytes(size_t offset, std::span<const uint8_t> bytes);

    DatabaseImpl& db_;
    std::string name_;
    uint32_t tdefPage_;
    mutable std::unique_ptr<State> state_;
    mutable std::vector<Column> columns_;  // kept in place across reloads: callers hold it
    std::unique_ptr<WriteState> write_;
};

class DatabaseImpl : public Database {
public:
    DatabaseImpl(const std::string& path, Mode mode);

    const std::string& path() const override { return pager_.path(); }
    std::vector<std::string> tableNames(bool includeSystem) const override;
    Table* findTable(std::string_view name) override;
    void beginBatch() override;
    void commitBatch() override;
    void rollbackBatch() override;
    bool inBatch() const override { return userBatch_; }

    Pager& pager() { return pager_; }
    // The columns of a table that its catalog properties mark Required.
    std::vector<std::string> requiredColumnsOf(std::string_view table);

    // Every public read holds one: the outermost takes the file's shared read lock and
    // notices commits of another process or Database object (dropping what it had cached);
    // nested ones keep pages steady.
    class ReadScope {
    public:
        explicit ReadScope(DatabaseImpl& db);
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

    private:
        DatabaseImpl& db_;
    };
    // A page for a new structure: a free one above `above`, else a new one at the end.
    uint32_t allocatePage(uint32_t above);
    // A page freed in a batch and not taken again by its commit is wiped then.
    void releasePage(uint32_t page);

    // Every write goes through one, from before it reads what it changes: outside a batch it
    // is a batch of its own, holding the writer lock. Once changing() was called, a failure
    // inside a caller's batch spoils that batch (its commit then refuses); one before (a
    // value that does not fit) leaves the batch as it was.
    class WriteScope {
    public:
        explicit WriteScope(DatabaseImpl& db);
        ~WriteScope();
        void changing() { changing_ = true; }
        void commit();

    private:
        DatabaseImpl& db_;
        bool own_;
        bool changing_ = false;
        bool done_ = false;
    };

private:
    struct CatalogEntry {
        std::string name;
        uint32_t tdefPage;
        bool system;
        RowId row;  // in MSysObjects
    };
    void loadCatalog();
    GlobalUsageMap& globalMap();
    void flushAll();
    void wipeFreedPages();
    void discardAll();
    // Another process committed: what was read from the file is forgotten.
    void forgetLoaded();

    Pager pager_;
    std::vector<CatalogEntry> catalog_;
    std::vector<std::unique_ptr<TableImpl>> tables_;  // one per catalog entry, made when asked
    std::optional<GlobalUsageMap> global_;
    std::vector<uint32_t> freed_;  // in this batch
    bool userBatch_ = false;
    bool spoiled_ = false;
    int readDepth_ = 0;
};

// The logical TDEF buffer of the chain starting at `page`, and its pages.
std::vector<uint8_t> readTdefChain(Pager& pager, uint32_t page, std::vector<uint32_t>* pages);

bool sameName(std::string_view a, std::string_view b);

// The entries of an index leaf page, prefix compression undone.
std::vector<IndexEntry> readLeafEntries(const uint8_t* page, uint32_t pageNumber);

}  // namespace jet::detail
