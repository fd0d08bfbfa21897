#include "ledger/work_tables.h"

#include "store/atomic_batch.h"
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

size_t rebuildWorkTable(const WorkTableCopy& copy, store::DataControl& source, store::DataControl& work) {
    source.setConnectionString(store::connectionString());
    source.setRecordSource(copy.sourceQuery);
    source.refresh();
    work.setConnectionString(store::connectionString());
    work.setRecordSource(copy.workTable);
    work.refresh();

    store::AtomicBatch batch(work.connectionString());
    store::Recordset& rows = work.recordset();
    if (rows.recordCount() > 0) {
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) rows.deleteCurrent();
    }

    std::vector<size_t> targets;
    for (const std::string& name : copy.workFields) {
        auto index = rows.fieldIndex(name);
        if (!index) throw jet::Error(jet::Error::Kind::NotFound, copy.workTable + " 没有字段 " + name);
        targets.push_back(*index);
    }
    auto counter = rows.fieldIndex("区别");
    if (!counter) throw jet::Error(jet::Error::Kind::NotFound, copy.workTable + " 没有字段 区别");

    store::Recordset& records = source.recordset();
    size_t written = 0;
    if (records.recordCount() > 0) {
        for (records.moveFirst(); !records.eof(); records.moveNext()) {
            rows.addNew();
            const jet::Value& date = records.value(size_t(0));
            if (const auto* when = date.get<jet::DateTime>()) rows.setValue(targets[0], jet::Value(store::monthKey(*when)));
            for (size_t f = 1; f < targets.size(); ++f) {
                const jet::Value& field = records.value(f);
                if (!field.isNull()) rows.setValue(targets[f], field);
            }
            rows.setValue(*counter, jet::Value(int64_t(++written)));
            rows.update();
        }
    }
    batch.commit();
    return written;
}

}  // namespace ledger
