#include "store/database_stamp.h"

#include <sys/stat.h>

#include "store/paths.h"

namespace store {

namespace {
uint64_t storeWrites = 0;
}

void detail::countStoreWrite() { ++storeWrites; }

DatabaseStamp databaseStamp(const std::string& connectionString) {
    DatabaseStamp stamp;
    stamp.storeWrites = storeWrites;
    struct stat st {};
    if (::stat(dataSourceOf(connectionString).c_str(), &st) != 0) return stamp;
    stamp.size = st.st_size;
    stamp.modifiedNs = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    stamp.changedNs = st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    return stamp;
}

}  // namespace store
