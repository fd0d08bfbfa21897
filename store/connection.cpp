#include "store/connection.h"

#include <filesystem>
#include <map>

#include "store/atomic_batch.h"
#include "store/paths.h"
#include "store/shared_database.h"

namespace store {

namespace detail {

namespace {

// Never destroyed: data controls living in other static objects may still close or use it
// while the program's statics are torn down.
std::map<std::string, std::shared_ptr<SharedDatabase>>& openDatabases() {
    static auto* databases = new std::map<std::string, std::shared_ptr<SharedDatabase>>;
    return *databases;
}

jet::Error refused(const std::string& message) { return jet::Error(jet::Error::Kind::Refused, message); }

}  // namespace

SharedDatabase::SharedDatabase(std::string path)
    : path_(std::move(path)), database_(jet::Database::open(path_, jet::Database::Mode::ReadWrite)) {}

jet::Database& SharedDatabase::database() {
    if (!database_) throw refused("the database " + path_ + " was closed; refresh the data control");
    return *database_;
}

void SharedDatabase::beginBatch() {
    if (batchDepth_ == 0) {
        database().beginBatch();
        batchFailed_ = false;
    }
    ++batchDepth_;
}

void SharedDatabase::endBatch(bool commit) {
    if (batchDepth_ == 0) return;
    countStoreWrite();
    if (--batchDepth_ > 0) {
        if (!commit) writeFailed();  // an inner batch given up spoils the outer one
        return;
    }
    const bool failed = batchFailed_;
    batchFailed_ = false;
    if (!database_) {
        if (commit) throw refused("the database " + path_ + " was closed before the batch was committed");
        return;
    }
    if (failed) {
        if (commit) throw refused("a write in the batch failed; the batch was rolled back");
        return;
    }
    if (commit) database_->commitBatch();
    else database_->rollbackBatch();
}

void SharedDatabase::writeFailed() {
    if (batchDepth_ == 0 || batchFailed_) return;
    batchFailed_ = true;
    if (database_ && database_->inBatch()) database_->rollbackBatch();
}

void SharedDatabase::checkWritable() {
    database();
    if (batchFailed_) throw refused("a write in the batch failed; the batch was rolled back");
}

std::shared_ptr<SharedDatabase> shareDatabase(const std::string& connectionString) {
    // One key per file, however the path is spelled.
    std::string path = std::filesystem::weakly_canonical(dataSourceOf(connectionString)).string();
    auto& databases = openDatabases();
    auto found = databases.find(path);
    if (found != databases.end()) return found->second;
    auto shared = std::make_shared<SharedDatabase>(path);
    databases.emplace(path, shared);
    return shared;
}

}  // namespace detail

jet::Database& sharedDatabase(const std::string& connectionString) {
    return detail::shareDatabase(connectionString)->database();
}

void closeAllDatabases() {
    detail::countStoreWrite();
    for (auto& [path, shared] : detail::openDatabases()) shared->close();
    detail::openDatabases().clear();
}

AtomicBatch::AtomicBatch(const std::string& connectionString)
    : shared_(detail::shareDatabase(connectionString)) {
    shared_->beginBatch();
}

AtomicBatch::~AtomicBatch() {
    if (done_) return;
    try {
        shared_->endBatch(false);
    } catch (...) {
        // A rollback that fails leaves the journal beside the file; the next open recovers it.
    }
}

void AtomicBatch::commit() {
    if (done_) return;
    done_ = true;
    shared_->endBatch(true);
}

}  // namespace store
