/*
 * Describes which query feeds which work table and refills that table from the query's records.
 * The copy functions only name the job; rebuildWorkTable runs the query, finds the target fields,
 * then deletes and inserts within one batch. Query fields and workFields are paired by position,
 * so their order must agree.
 */
#include "ledger/work_tables.h"

#include <algorithm>

#include "store/atomic_batch.h"
#include "store/connection.h"
#include "store/convert.h"
#include "store/date_text.h"
#include "store/paths.h"

namespace ledger {

WorkTableCopy statisticsCopy(bool income) {
    if (income) return {"select 时间,项目,收款人,金额 from srb", "sztjlsb", {"时间", "项目", "人员", "金额"}};
    return {"select 时间,项目,付款人,金额 from zcb", "sztjlsb", {"时间", "项目", "人员", "金额"}};
}

WorkTableCopy monthlyChartCopy(bool income) {
    if (income) return {"select 时间,金额 from srb", "nsrb", {"时间", "金额"}};
    return {"select 时间,金额 from zcb", "nzcb", {"时间", "金额"}};
}

size_t rebuildWorkTable(const WorkTableCopy& copy, store::DataControl& source) {
    source.setConnectionString(store::connectionString());
    source.setRecordSource(copy.sourceQuery);
    source.refresh();

    jet::Database& database = store::sharedDatabase(source.connectionString());
    jet::Table& work = database.table(copy.workTable);
    auto fieldOf = [&](const std::string& name) {
        auto index = work.columnIndex(name);
        if (!index) throw jet::Error(jet::Error::Kind::NotFound, copy.workTable + " 没有字段 " + name);
        return *index;
    };
    // Fields are looked up before the batch opens, so a missing one throws while the old rows are
    // still untouched.
    std::vector<size_t> targets;
    for (const std::string& name : copy.workFields) targets.push_back(fieldOf(name));
    const size_t counter = fieldOf("区别");
    const auto& columns = work.columns();

    store::AtomicBatch batch(source.connectionString());
    for (const jet::RowId& id : work.rowIds()) work.remove(id);
    store::Recordset& records = source.recordset();
    size_t written = 0;
    std::vector<jet::Value> row(columns.size());
    if (records.recordCount() > 0) {
        for (records.moveFirst(); !records.eof(); records.moveNext()) {
            // The row buffer is shared by the whole loop; clearing it keeps a null field from
            // inheriting the previous record's value.
            std::fill(row.begin(), row.end(), jet::Value());
            // A first field that holds no DateTime leaves 时间 null, yet the record is still written
            // and numbered.
            if (const auto* when = records.value(size_t(0)).get<jet::DateTime>())
                row[targets[0]] = store::coerceValue(jet::Value(store::monthKey(*when)), columns[targets[0]], copy.workTable);
            for (size_t f = 1; f < targets.size(); ++f) {
                const jet::Value& field = records.value(f);
                if (!field.isNull()) row[targets[f]] = store::coerceValue(field, columns[targets[f]], copy.workTable);
            }
            row[counter] = store::coerceValue(jet::Value(int64_t(++written)), columns[counter], copy.workTable);
            work.insert(row);
        }
    }
    // An exception in the loop skips this call, so a half-filled table is not committed.
    batch.commit();
    return written;
}

}  // namespace ledger
