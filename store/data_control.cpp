/*
 * Turns a connection string and a record source into an open recordset. The setters only store
 * their values; nothing touches the database until refresh, which gets the shared database, runs
 * the query and moves the result into a RecordsetState that the new Recordset takes over.
 */
#include "store/data_control.h"

#include "store/recordset_state.h"
#include "store/sql/query.h"

namespace store {

void DataControl::setConnectionString(std::string connectionString) {
    connectionString_ = std::move(connectionString);
}

// Replaces the parameters along with the source: called with a source alone, it clears the values
// left from the previous one.
void DataControl::setRecordSource(std::string source, std::vector<jet::Value> parameters) {
    recordSource_ = std::move(source);
    parameters_ = std::move(parameters);
}

// Keeps the record source, so the same SELECT can run again with other values at the next refresh.
void DataControl::setParameters(std::vector<jet::Value> parameters) { parameters_ = std::move(parameters); }

namespace {

std::string trimmedName(const std::string& source) {
    const size_t first = source.find_first_not_of(" \t\r\n");
    // Blank text must leave here, since substr throws when its start is npos.
    if (first == std::string::npos) return {};
    const size_t last = source.find_last_not_of(" \t\r\n");
    return source.substr(first, last - first + 1);
}

}  // namespace

void DataControl::refresh() {
    recordset_ = Recordset();  // a failed refresh leaves no stale rows behind
    auto shared = detail::shareDatabase(connectionString_);
    // Only a plain table name is trimmed; a SELECT text goes to the parser as it stands.
    const sql::Query query = sql::isSelectText(recordSource_) ? sql::parse(recordSource_)
                                                              : sql::wholeTable(trimmedName(recordSource_));
    sql::Options options;
    options.keepRows = true;
    sql::Result result = sql::execute(shared->database(), query, parameters_, options);

    auto state = std::make_unique<detail::RecordsetState>();
    state->shared = std::move(shared);
    state->tableName = result.table->name();
    state->columns = result.table->columns();
    state->fields = std::move(result.fields);
    state->updatable = result.updatable;
    state->rowIds = std::move(result.rowIds);
    state->keptRows = std::move(result.keptRows);
    state->deleted.assign(result.rows, 0);
    state->cells.resize(state->width());
    // The result holds its cells row by row, the state column by column. With a width of 3, column
    // 1 of row 2 comes from cell 2 * 3 + 1 = 7. Lazy fields are passed over and their column is
    // not marked as made.
    for (size_t i = 0; i < state->width(); ++i) {
        auto& column = state->cells[i];
        if (state->fields[i].lazy()) continue;
        column.made = true;
        column.values.reserve(result.rows);
        for (size_t row = 0; row < result.rows; ++row) column.values.push_back(std::move(result.cells[row * state->width() + i]));
    }
    recordset_ = Recordset(std::move(state));
}

}  // namespace store
