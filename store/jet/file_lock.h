#pragma once
// Advisory locks that keep processes (and Pagers of one process) from writing a database
// file at once: open-file-description locks of the operating system on two bytes far past
// the end any Jet file can reach, so no other reader or writer of the format meets them.
// They vanish with the descriptor, also when its process dies.
//   Writer: held by a batch from its start to its commit or rollback.
//   Pages:  shared while a reader reads pages, exclusive while the file's pages change.
#include <chrono>
#include <string>

namespace jet::detail {

enum class LockRegion { Writer, Pages };
enum class LockMode { Shared, Exclusive };

// How long a lock is waited for before giving up with Error(Busy); tests shorten it.
std::chrono::milliseconds lockWait();
void setLockWait(std::chrono::milliseconds wait);

class FileLocks {
public:
    FileLocks(int fd, const std::string& path) : fd_(fd), path_(path) {}

    // False when another descriptor holds a lock that excludes this one.
    bool tryLock(LockRegion region, LockMode mode);
    // Waits up to lockWait(), then throws Error(Busy) naming the file.
    void lock(LockRegion region, LockMode mode);
    void unlock(LockRegion region);

private:
    int fd_;
    std::string path_;
};

}  // namespace jet::detail
