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
    bool deferred = false;              // a long value left unread; read by row id
    bool kept = false;                  // left undecoded; keptRows decodes it
    bool lazy() const { return deferred || kept; }  // Null in cells until first read
};

struct Result {
    jet::Table* table = nullptr;
    std::vector<ResultField> fields;
    size_t rows = 0;
    std::vector<jet::Value> cells;     // row-major, fields.size() per row; none when kept
    std::vector<jet::RowId> rowIds;    // one per row when updatable
    jet::StoredRows keptRows;          // one per row when kept
    bool updatable = false;            // no sum, distinct or group by
};

struct Options {
    // Leave the fields of updatable results undecoded, for a reader that may look at few of
    // them: short fields in kept copies of their rows, long values in the file.
    bool keepRows = false;
};

// Throws jet::Error (NotFound for an unknown table or field, Conversion for values that
// cannot be compared or summed) or SyntaxError (a wrong number of bound values, a field
// outside group by).
Result execute(jet::Database& database, const Query& query, std::span<const jet::Value> parameters,
               const Options& options = {});

}  // namespace store::sql
