#pragma once
// Whether another copy of this program is running (the forms' App.PrevInstance).
#include <QString>
#include <memory>

class QLockFile;

namespace platform {

// Holds this copy's place among the running copies of one program (a lock file in the
// user's runtime folder; a copy that died leaves a stale lock that the next one takes over).
class InstanceLock {
public:
    explicit InstanceLock(const QString& programKey);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    // True when another copy held the place when this one asked for it.
    bool otherRunning() const { return otherRunning_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool otherRunning_ = false;
};

// This program's copy. The first call claims the place, so main() calls it at start-up;
// later calls return the same answer. The key is the program's file path unless
// setInstanceKey() gave another before the first call (tests give each run its own).
bool PrevInstance();

// Where the lock file of a program's running copy lives.
QString instanceLockPath(const QString& programKey);
void setInstanceKey(const QString& programKey);

}  // namespace platform
