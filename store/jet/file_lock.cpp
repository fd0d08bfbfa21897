/*
 * Takes, converts and drops one-byte advisory locks: locking and unlocking both come down to one
 * non-blocking fcntl request, and waiting is a polling loop around it, bounded by a process-wide
 * limit.
 */
#include "store/jet/file_lock.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <thread>

#include "store/jet/error.h"

namespace jet::detail {
namespace {

// Past the 64 GB a Jet 4.0 file can reach (2^24 pages of 4096 bytes).
constexpr off_t kLockBase = off_t(1) << 40;

std::atomic<long long> waitMs{5000};

// Writer is byte 2^40 and Pages the next one, so holding one region never blocks the other.
off_t offsetOf(LockRegion region) { return kLockBase + (region == LockRegion::Writer ? 0 : 1); }

bool apply(int fd, LockRegion region, short type, const std::string& path) {
    // The braces also zero l_pid, which open-file-description locks require; otherwise fcntl fails
    // with EINVAL.
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = offsetOf(region);
    fl.l_len = 1;
    for (;;) {
        if (fcntl(fd, F_OFD_SETLK, &fl) == 0) return true;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EACCES) return false;
        throw Error(Error::Kind::Io, "cannot lock \"" + path + "\": " + std::strerror(errno));
    }
}

}  // namespace

std::chrono::milliseconds lockWait() { return std::chrono::milliseconds(waitMs.load()); }
void setLockWait(std::chrono::milliseconds wait) { waitMs = wait.count(); }

// A region this descriptor already holds is converted to the new mode; it does not conflict with
// itself.
bool FileLocks::tryLock(LockRegion region, LockMode mode) {
    return apply(fd_, region, mode == LockMode::Shared ? F_RDLCK : F_WRLCK, path_);
}

void FileLocks::lock(LockRegion region, LockMode mode) {
    if (tryLock(region, mode)) return;
    // Batches and reads hold these locks for milliseconds: poll, backing off.
    const auto deadline = std::chrono::steady_clock::now() + lockWait();
    auto pause = std::chrono::microseconds(100);
    while (!tryLock(region, mode)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            // Rounds up, so a 1 ms limit reads as 1 s, not 0.
            const long long seconds = (lockWait().count() + 999) / 1000;
            throw Error(Error::Kind::Busy, "\"" + path_ + "\" is being written by another program; gave up after waiting " +
                                               std::to_string(seconds) + " s");
        }
        std::this_thread::sleep_for(pause);
        // Sleeps double from 100 to 6400 microseconds, then stay at 10000.
        pause = std::min(pause * 2, std::chrono::microseconds(10000));
    }
}

void FileLocks::unlock(LockRegion region) { apply(fd_, region, F_UNLCK, path_); }

}  // namespace jet::detail
