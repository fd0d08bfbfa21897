/*
 * Refills a work table from a ledger table, turning each date into its month key so that later
 * queries can group or filter by month. The two copy functions say which fields go where, and
 * rebuildWorkTable carries that out inside one batch. It replaces the old rows entirely, so
 * callers run it before they query the work table.
 */
#include "ledger/work_tables.h"

#include "store/atomic_batch.h"
#include "store/connection.h"
#include "store/convert.h"
#include "store/date_text.h"

namespace ledger {

// The two field lists pair up by position and must be equally long. The date has to be first in
// both, since rebuildWorkTable makes a month key of position 0 alone.
WorkTableCopy statisticsCopy(bool income) {
    if (income) return {"srb", {"时间", "项目", "收款人", "金额"}, "sztjlsb", {"时间", "项目", "人员", "金额"}};
    return {"zcb", {"时间", "项目", "付款人", "金额"}, "sztjlsb", {"时间", "项目", "人员", "金额"}};
}

WorkTableCopy monthlyChartCopy(bool income) {
    if (income) return {"srb", {"时间", "金额"}, "nsrb", {"时间", "金额"}};
    return {"zcb", {"时间", "金额"}, "nzcb", {"时间", "金额"}};
}

namespace {

// A field goes into the work table as it is when it is of the column's kind already (the
// engine checks its size); other kinds are converted as the store converts them.
jet::Value workValue(const jet::Value& field, const jet::Column& column, const std::string& table) {
    using T = jet::ColumnType;
    const bool same = (field.is<std::string>() && column.type == T::Text) ||
                      (field.is<jet::Currency>() && column.type == T::Currency) ||
                      (field.is<int64_t>() && column.type == T::Long);
    return same ? field : store::coerceValue(field, column, table);
}

// A table's field by name, or a clear refusal.
size_t fieldOf(jet::Table& table, const std::string& name) {
    auto index = table.columnIndex(name);
    if (!index) throw jet::Error(jet::Error::Kind::NotFound, table.name() + " 没有字段 " + name);
    return *index;
}

}  // namespace

size_t rebuildWorkTable(const WorkTableCopy& copy, const std::string& connectionString) {
    jet::Database& database = store::sharedDatabase(connectionString);
    jet::Table& source = database.table(copy.sourceTable);
    jet::Table& work = database.table(copy.workTable);
    std::vector<size_t> fields, targets;
    // All names are resolved before the table is cleared, so a missing field throws while the old
    // rows are still there.
    for (const std::string& name : copy.sourceFields) fields.push_back(fieldOf(source, name));
    for (const std::string& name : copy.workFields) targets.push_back(fieldOf(work, name));
    const size_t counter = fieldOf(work, "区别");
    const auto& columns = work.columns();

    // Clearing and refilling belong to one batch, and commit is reached only when both have
    // succeeded; a throw on the way skips it.
    store::AtomicBatch batch(connectionString);
    work.clear();
    size_t written = 0;
    // One row is reused for all records. Each target is written every time, with an empty value
    // for null, so nothing carries over from the record before.
    std::vector<jet::Value> row(columns.size());
    work.append([&](const jet::Table::RowSink& add) {
        source.scan(fields, [&](jet::RowId, std::span<const jet::Value> record) {
            // The pointer is null when the field holds no date; the row is still copied, with an
            // empty month.
            const auto* when = record[0].get<jet::DateTime>();
            row[targets[0]] = when ? workValue(jet::Value(store::monthKey(*when)), columns[targets[0]], copy.workTable)
                                   : jet::Value();
            for (size_t f = 1; f < targets.size(); ++f)
                row[targets[f]] = record[f].isNull() ? jet::Value() : workValue(record[f], columns[targets[f]], copy.workTable);
            // Numbers the rows from 1, so after the last row the counter is also the number of
            // rows returned.
            row[counter] = workValue(jet::Value(int64_t(++written)), columns[counter], copy.workTable);
            add(row);
            return true;
        });
    });
    batch.commit();
    return written;
}

}  // namespace ledger
