#pragma once
// Whether a database file may have changed since a reader last looked, without reading it:
// the writes made through the store in this process, and the file's size, times and
// identity on disk (another program's writes, a restore that replaced the file). Equal
// stamps mean the file holds what it held; a reader that keeps results can keep them.
#include <cstdint>
#include <string>

namespace store {

struct DatabaseStamp {
    uint64_t storeWrites = 0;
    long long size = -1, modifiedNs = 0, changedNs = 0;
    unsigned long long device = 0, inode = 0;
    friend bool operator==(const DatabaseStamp&, const DatabaseStamp&) = default;
};

// The stamp of the file a connection string names; a missing file has size -1.
DatabaseStamp databaseStamp(const std::string& connectionString);

namespace detail {
// Called by every write, batch end and close of the store.
void countStoreWrite();
}  // namespace detail

}  // namespace store
