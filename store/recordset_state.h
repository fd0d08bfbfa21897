#pragma once
// What a recordset holds: the snapshot of its rows, the shared database it writes to, and
// the edit under way. Internal to store/.
#include <memory>
#include <string>
#include <vector>

#include "store/jet/database.h"
#include "store/shared_database.h"
#include "store/sql/execute.h"

namespace store::detail {

struct RecordsetState {
    enum class Edit { None, Changing, Adding };

    std::shared_ptr<SharedDatabase> shared;
    std::string tableName;
    std::vector<jet::Column> columns;  // the table's, for conversions
    std::vector<sql::ResultField> fields;
    bool updatable = false;

    // Snapshot, row-major; deferred long-binary cells are read on first use.
    std::vector<jet::Value> cells;
    std::vector<char> loaded;  // per cell, only when some field is deferred
    std::vector<jet::RowId> rowIds;
    std::vector<char> deleted;
    size_t deletedCount = 0;
    size_t current = 0;  // row index; rows() means past the end

    Edit edit = Edit::None;
    std::vector<jet::Value> editCells;
    std::vector<char> changed, appended;

    size_t width() const { return fields.size(); }
    size_t rows() const { return deleted.size(); }
};

}  // namespace store::detail
