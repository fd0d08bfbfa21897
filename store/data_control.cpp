#include "store/data_control.h"

#include "store/recordset_state.h"
#include "store/sql/query.h"

namespace store {

void DataControl::setConnectionString(std::string connectionString) {
    connectionString_ = std::move(connectionString);
}

void DataControl::setRecordSource(std::string source, std::vector<jet::Value> parameters) {
    recordSource_ = std::move(source);
    parameters_ = std::move(parameters);
}

void DataControl::setParameters(std::vector<jet::Value> parameters) { parameters_ = std::move(parameters); }

namespace {

std::string trimmedName(const std::string& source) {
    const size_t first = source.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = source.find_last_not_of(" \t\r\n");
    return source.substr(first, last - first + 1);
}

}  // namespace

void DataControl::refresh() {
    std::vector<jet::Value> storage;
    if (recordset_.state_) storage = std::move(recordset_.state_->cells);
    storage.clear();
    recordset_ = Recordset();  // a failed refresh leaves no stale rows behind
    auto shared = detail::shareDatabase(connectionString_);
    const sql::Query query = sql::isSelectText(recordSource_) ? sql::parse(recordSource_)
                                                              : sql::wholeTable(trimmedName(recordSource_));
    sql::Options options;
    options.deferLongBinary = true;
    options.cellStorage = &storage;
    sql::Result result = sql::execute(shared->database(), query, parameters_, options);

    auto state = std::make_unique<detail::RecordsetState>();
    state->shared = std::move(shared);
    state->tableName = result.table->name();
    state->columns = result.table->columns();
    state->fields = std::move(result.fields);
    state->updatable = result.updatable;
    state->cells = std::move(result.cells);
    if (state->cells.capacity() / 2 > state->cells.size()) state->cells.shrink_to_fit();  // far fewer rows now
    state->rowIds = std::move(result.rowIds);
    const size_t rows = state->width() ? state->cells.size() / state->width() : 0;
    state->deleted.assign(rows, 0);
    for (const auto& field : state->fields) {
        if (field.deferred) {
            state->loaded.assign(state->cells.size(), 0);
            break;
        }
    }
    recordset_ = Recordset(std::move(state));
}

}  // namespace store
