/*
 * Swaps a table's rows for one freshly filled record within a single batch.
 */
#include "store/settings_row.h"

#include "store/atomic_batch.h"
#include "store/paths.h"

namespace store {

void rewriteSettingsRow(DataControl& data, const std::string& table, const std::function<void(Recordset&)>& fill) {
    data.setConnectionString(connectionString());
    data.setRecordSource(table);
    data.refresh();
    auto& rows = data.recordset();
    // If fill or a write throws, commit is not reached and the deletion does not stand.
    AtomicBatch batch(data.connectionString());
    rows.deleteAll();
    rows.addNew();
    fill(rows);
    rows.update();
    batch.commit();
}

}  // namespace store
