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

    // Snapshot, one column of cells per field. A deferred field's cells are read from the
    // file on first use, a kept field's decoded from keptRows; their columns are made then.
    struct FieldCells {
        bool made = false;
        std::vector<jet::Value> values;  // one per row once made
        std::vector<char> loaded;        // one per row, for deferred and kept fields
    };
    std::vector<FieldCells> cells;
    jet::StoredRows keptRows;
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
