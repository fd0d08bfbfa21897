#pragma once
// Runs a parsed query over the engine: one scan of the table, decoding only the fields the
// query needs. Rows come in scan order (the order of adding); grouped and distinct results
// list each group in the order of its first row. Nothing sorts.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "store/jet/database.h"
#include "store/sql/query.h"

namespace store::sql {

struct ResultField {
    std::string name;                  // the table's spelling, the alias, or Expr1000...
    jet::ColumnType type = jet::ColumnType::Text;
    std::optional<size_t> tableColumn;  // the field of the table it shows, if any
    bool deferred = false;              // long binary left unread (Null in cells); read by row id
};

struct Result {
    jet::Table* table = nullptr;
    std::vector<ResultField> fields;
    std::vector<jet::Value> cells;     // row-major, fields.size() per row
    std::vector<jet::RowId> rowIds;    // one per row when updatable
    bool updatable = false;            // no sum, distinct or group by
    size_t rowCount() const { return fields.empty() ? 0 : cells.size() / fields.size(); }
};

struct Options {
    bool deferLongBinary = false;  // leave OLE fields of updatable results unread
    // Storage the result's cells are built in (emptied first), so that a refresh reuses the
    // memory of the rows it replaces instead of mapping fresh pages.
    std::vector<jet::Value>* cellStorage = nullptr;
};

// Throws jet::Error (NotFound for an unknown table or field, Conversion for values that
// cannot be compared or summed) or SyntaxError (a wrong number of bound values, a field
// outside group by).
Result execute(jet::Database& database, const Query& query, std::span<const jet::Value> parameters,
               const Options& options = {});

}  // namespace store::sql
