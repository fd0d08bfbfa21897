#pragma once
// The store's side of a shared engine database: the open file and the state of the atomic
// batch opened on it through the store. Internal to store/.
#include <memory>
#include <string>

#include "store/database_stamp.h"
#include "store/jet/database.h"

namespace store::detail {

class SharedDatabase {
public:
    explicit SharedDatabase(std::string path);

    const std::string& path() const { return path_; }
    // Throws jet::Error (Refused) once closeAllDatabases() has closed it.
    jet::Database& database();
    void close() { database_.reset(); }

    // Atomic batches through the store; a nested one joins the outer.
    void beginBatch();
    void endBatch(bool commit);  // throws when committing a batch that failed
    // A write through the store failed: inside a batch, roll it back at once and refuse
    // every further write until the batch ends.
    void writeFailed();
    // Throws when the database was closed or a failed batch refuses writes.
    void checkWritable();

private:
    std::string path_;
    std::unique_ptr<jet::Database> database_;
    int batchDepth_ = 0;
    bool batchFailed_ = false;
};

// The shared database of the file a connection string names, opened on first use.
std::shared_ptr<SharedDatabase> shareDatabase(const std::string& connectionString);

// Runs a write; a failure marks an open batch failed before it propagates.
template <class Write>
auto guardedWrite(SharedDatabase& shared, Write&& write) {
    shared.checkWritable();
    countStoreWrite();
    try {
        return write(shared.database());
    } catch (...) {
        shared.writeFailed();
        throw;
    }
}

}  // namespace store::detail
