#pragma once
// The file under the engine: whole 4096-byte pages, a cache, and atomic batches through a
// rollback journal "<file>-journal" beside the file (original page images, written and
// synced before the file is touched; its removal is the commit point). Page 0 is never
// written: another program writes the header guard at file offsets 1 and 2 while we run.
//
// Several processes may have the file open (file_lock.h): a batch holds the writer lock
// from begin to its end; reads hold the page lock shared and see the file between commits
// only; a commit changes pages under the page lock held exclusively. A journal found while
// no batch holds the writer lock is a dead writer's: the first process to find it rolls it
// back. A cache that another process's commit made stale is dropped before the next read.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/jet/bytes.h"
#include "store/jet/file_lock.h"

namespace jet::detail {

// Lets tests stop a commit part way: called after the journal is on disk (page = 0) and
// after each page write into the file. It may throw or never return.
enum class CommitStage { JournalSynced, PageWritten };
using CommitHook = std::function<void(CommitStage, uint32_t page)>;
void setCommitHook(CommitHook hook);

std::string journalPath(const std::string& path);

class Pager {
public:
    // Opens the file, rolling back an interrupted batch first when its journal is there.
    Pager(const std::string& path, bool writable);
    ~Pager();
    Pager(const Pager&) = delete;
    Pager& operator=(const Pager&) = delete;

    const std::string& path() const { return path_; }
    bool writable() const { return writable_; }
    // Pages after the first are RC4-encoded with this key (0: plain). Such files are read only.
    void setPageKey(uint32_t key);
    uint32_t pageCount() const { return pageCount_; }

    // A page's bytes; Error(Corrupt) for a page past the end of the file. The pointer stays
    // valid until the next rollback.
    const uint8_t* read(uint32_t page);
    // The page for changing, inside a batch only.
    uint8_t* write(uint32_t page);
    // A new zeroed page at the end of the file, inside a batch only.
    uint32_t append();

    // The outermost read of a series: takes the page lock shared (inside a batch the writer
    // lock already keeps the file steady) and, when another process committed since we last
    // looked, forgets every cached page and returns true. endRead lets the lock go.
    bool beginRead();
    void endRead();

    // Takes the writer lock (waiting up to lockWait()); returns true when it forgot the cache
    // as beginRead does. Inside a read it only tries the lock, as waiting there could wait
    // on a commit that waits on this read.
    bool begin();
    void commit();
    void rollback();
    bool inBatch() const { return inBatch_; }

private:
    struct Cached {
        std::unique_ptr<uint8_t[]> data;
        std::unique_ptr<uint8_t[]> original;  // the image before this batch, when dirty
        bool dirty = false;
    };
    Cached& load(uint32_t page);
    void writeJournal(const std::vector<uint32_t>& dirty);
    // Writes the cached images of `count` pages that follow one another.
    void writePages(const uint32_t* pages, size_t count);
    void recover();
    bool belongsToFile(const std::vector<uint8_t>& journal);
    void syncDirectory();
    bool journalExists() const;
    // Rolls back the journal of a writer that died, unless another process did first.
    void rollBackDeadWriter();
    void recoverLocked();
    // The page lock exclusive for changing pages, and back to what the reads around hold.
    void lockPagesForChange();
    void releasePagesAfterChange();
    void finishBatch();

    struct Stamp {
        long long size = -1, mtimeNs = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    Stamp stamp() const;
    // Takes the file as it is now: checks its size and forgets the cache.
    void adopt(const Stamp& now);
    // Gives the file a stamp no reader has seen, so that every commit is noticed.
    void markCommitted(uint32_t writtenPage);
    Stamp lastSeen_;
    Stamp stampAtBegin_;

    std::string path_;
    bool writable_;
    int fd_ = -1;
    bool fdWritable_ = false;
    std::unique_ptr<FileLocks> locks_;
    bool readLocked_ = false;
    uint32_t pageCount_ = 0;
    uint32_t pageCountAtBegin_ = 0;
    bool inBatch_ = false;
    uint32_t pageKey_ = 0;
    std::unordered_map<uint32_t, Cached> cache_;
    // The page asked for last: rows are read and added page by page. Reset where cache_
    // loses entries.
    uint32_t lastPage_ = 0;
    Cached* last_ = nullptr;
    std::vector<uint32_t> dirtyPages_;
    std::vector<uint8_t> journalBuffer_;  // kept for the next commit
};

}  // namespace jet::detail
