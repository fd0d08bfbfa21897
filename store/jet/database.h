#pragma once
// The public face of the Jet 4.0 engine: open or create a file, find tables, scan, add,
// update and delete rows, group writes into atomic batches. Plain C++, no Qt.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/jet/error.h"
#include "store/jet/stored_rows.h"
#include "store/jet/value.h"

namespace jet {

struct Column {
    std::string name;
    ColumnType type = ColumnType::Text;
    uint16_t length = 0;     // declared length in bytes, as stored (Text: 2 bytes a character)
    uint8_t precision = 0;   // Numeric only
    uint8_t scale = 0;       // Numeric only
    bool fixedLength = false;
    bool autoNumber = false;
};

// Where a row was first put. It stays the row's identity while the row lives, also when an
// update moves the row's bytes elsewhere behind a forwarding pointer.
struct RowId {
    uint32_t page = 0;
    uint16_t row = 0;
    friend bool operator==(const RowId&, const RowId&) = default;
};

// A column of a table to be made by Database::create.
struct ColumnSpec {
    std::string name;
    ColumnType type;
    uint16_t length = 0;  // Text: characters; ignored for fixed-size types
    uint8_t precision = 0, scale = 0;
};
struct TableSpec {
    std::string name;
    std::vector<ColumnSpec> columns;
};

class Table;

class Database {
public:
    enum class Mode { ReadOnly, ReadWrite };

    // Opens and checks a Jet 4.0 file (recovering an interrupted batch first when its
    // journal is there). Throws Error on a file that is not one.
    static std::unique_ptr<Database> open(const std::string& path, Mode mode = Mode::ReadWrite);

    // Makes a new file the way the Jet engine makes one, with the given user tables (no
    // indexes on them). Refuses to overwrite an existing file.
    static void create(const std::string& path, const std::vector<TableSpec>& tables);

    virtual ~Database() = default;

    virtual const std::string& path() const = 0;

    // User tables in catalog order; with system tables when asked.
    virtual std::vector<std::string> tableNames(bool includeSystem = false) const = 0;

    // Table names compare without regard to letter case, as Jet does.
    virtual Table* findTable(std::string_view name) = 0;
    Table& table(std::string_view name);

    // Atomic batch: every write between begin and commit reaches the file as one unit;
    // rollback (or a crash before commit) leaves the file as it was at begin. Outside a
    // batch every write is its own unit and is on disk when the call returns.
    virtual void beginBatch() = 0;
    virtual void commitBatch() = 0;
    virtual void rollbackBatch() = 0;
    virtual bool inBatch() const = 0;
};

class Table {
public:
    virtual ~Table() = default;

    virtual const std::string& name() const = 0;
    virtual const std::vector<Column>& columns() const = 0;
    virtual std::optional<size_t> columnIndex(std::string_view name) const = 0;  // any case
    virtual size_t rowCount() const = 0;

    // Rows in scan order: the order in which they were added.
    virtual std::vector<RowId> rowIds() const = 0;

    // Visits every row in scan order, decoding only the given columns (all when empty);
    // the visitor's values are those columns, in the order asked. Long values are read
    // whole. Return false from the visitor to stop; do not write to the table meanwhile.
    using Visitor = std::function<bool(RowId, std::span<const Value>)>;
    virtual void scan(const std::vector<size_t>& columns, const Visitor& visit) const = 0;
    // As scan, but decoding only the given columns (none when empty), and keeping a copy of
    // each row for which the visitor answers Keep.
    enum class Visit { Skip, Keep, Stop };
    using KeepingVisitor = std::function<Visit(RowId, std::span<const Value>)>;
    virtual StoredRows scanKeeping(const std::vector<size_t>& columns, const KeepingVisitor& visit) const = 0;

    virtual std::vector<Value> read(RowId id) const = 0;
    virtual Value read(RowId id, size_t column) const = 0;
    // The first n bytes of a long-binary (or Binary) field; fewer when it is shorter.
    virtual Bytes readPrefix(RowId id, size_t column, size_t n) const = 0;

    // values has one entry per column; Null leaves a field empty. Values must already be of
    // the column's kind (the store converts text); a value that does not fit is an Error of
    // kind Conversion and nothing is written.
    virtual RowId insert(const std::vector<Value>& values) = 0;
    virtual void update(RowId id, const std::vector<Value>& values) = 0;
    virtual void remove(RowId id) = 0;
    // Removes every row in one step: the table's pages are given back whole, not row by row,
    // and its indexes emptied. Refused as remove is, before anything changes.
    virtual void clear() = 0;
    // Adds many rows at the end, each as insert adds it, a page filled after the other:
    // `produce` hands every row to the sink it is given, in order (it may scan another
    // table meanwhile). A row that cannot be added throws as insert does, with the rows of
    // this call discarded (inside a caller's batch: the batch). Returns how many were added.
    using RowSink = std::function<void(const std::vector<Value>&)>;
    virtual size_t append(const std::function<void(const RowSink&)>& produce) = 0;

    // Raises a Text column's declared length (characters) in the table definition.
    virtual void widenText(size_t column, uint16_t characters) = 0;
};

}  // namespace jet
