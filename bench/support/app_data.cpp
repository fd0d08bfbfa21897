/*
 * Creates an empty data.dll with the program's schema and fills its tables for the benchmarks.
 * makeAppData has to run first, because it sets the application folder from which addRows gets its
 * connection. addRows then asks a callback for each record's texts, and tenYearLedgerRecord is one
 * such callback.
 */
#include "bench/support/app_data.h"

#include <filesystem>

#include "store/atomic_batch.h"
#include "store/connection.h"
#include "store/data_control.h"
#include "store/jet/database.h"
#include "store/paths.h"
#include "store/schema.h"

namespace qhbench {

void makeAppData(const std::string& folder) {
    jet::Database::create((std::filesystem::path(folder) / "data.dll").string(), store::schemaTables());
    store::setApplicationFolder(folder);
}

void addRows(const std::string& table, int count, const std::function<std::vector<std::string>(int)>& row) {
    // Opened before the recordset, so that the rows are written as one batch and committed once at
    // the end.
    store::AtomicBatch batch(store::connectionString());
    store::DataControl data;
    data.setConnectionString(store::connectionString());
    data.setRecordSource(table);
    data.refresh();
    auto& records = data.recordset();
    for (int i = 0; i < count; ++i) {
        records.addNew();
        const auto texts = row(i);
        // Texts are matched to fields by position, so the callback must follow the table's column
        // order.
        for (size_t k = 0; k < texts.size(); ++k) records.setText(k, texts[k]);
        records.update();
    }
    batch.commit();
}

std::vector<std::string> tenYearLedgerRecord(int i) {
    // Month number within the ten years: i = 125 gives 5, so the date is 2011-6-14.
    const int month = i % 120;
    const std::string date =
        std::to_string(2011 + month / 12) + "-" + std::to_string(1 + month % 12) + "-" + std::to_string(1 + i % 28);
    return {std::to_string(i), date, "项目" + std::to_string(i % 20), "人员" + std::to_string(i % 10),
            std::to_string(i % 500) + ".25", "现金", "备注", std::to_string(i + 1)};
}

}  // namespace qhbench
