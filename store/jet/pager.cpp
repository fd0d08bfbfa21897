#include "store/jet/pager.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/uio.h>
#include <thread>
#include <ctime>
#include <unistd.h>

#include "store/jet/error.h"
#include "store/jet/file_header.h"

namespace jet::detail {
namespace {

// One hook serves every Pager in the process.
CommitHook& commitHook() {
    static CommitHook hook;
    return hook;
}

void notify(CommitStage stage, uint32_t page) {
    if (commitHook()) commitHook()(stage, page);
}

[[noreturn]] void ioError(const std::string& what, const std::string& path) {
    throw Error(Error::Kind::Io, what + " \"" + path + "\": " + std::strerror(errno));
}

// Journal layout: magic, version, original page count, record count, checksum of the
// records, then records of (page number, hash of the page's new image, original image).
constexpr char kJournalMagic[8] = {'Q', 'H', 'J', 'E', 'T', 'J', 'N', 'L'};
constexpr size_t kJournalHeader = 8 + 4 + 4 + 4 + 8;
// A header is 28 bytes and a record 4108, so a journal of two pages is 8244 bytes long; recover
// checks the size against the record count this way.
constexpr size_t kJournalRecord = 4 + 8 + kPageSize;
constexpr size_t kRecordImage = 12;

constexpr uint32_t kJournalVersion = 3;
constexpr size_t kPagesAWrite = 256;

// Version 2 journals hash byte by byte, version 3 eight bytes at a step.
uint64_t fnv1a(const uint8_t* p, size_t n, uint64_t h = 1469598103934665603ull) {
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

uint64_t wordHash(const uint8_t* p, size_t n, uint64_t h = 1469598103934665603ull) {
    constexpr uint64_t k = 0x9E3779B97F4A7C15ull;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * k;
        h ^= h >> 32;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * k;
    return h ^ (h >> 29);
}

uint64_t pageHash(uint32_t version, const uint8_t* page) {
    return version == 2 ? fnv1a(page, kPageSize) : wordHash(page, kPageSize);
}

// The check of a journal's records: over all their bytes (version 2), or record by record.
uint64_t recordsHash(uint32_t version, const uint8_t* records, size_t count, uint64_t h = 1469598103934665603ull) {
    if (version == 2) return fnv1a(records, count * kJournalRecord, h);
    for (size_t r = 0; r < count; ++r) h = wordHash(records + r * kJournalRecord, kJournalRecord, h);
    return h;
}

// pwrite may store fewer bytes than asked, so the loop moves on by what was written; an
// interrupted call is repeated.
void writeAll(int fd, const uint8_t* p, size_t n, off_t at, const std::string& path) {
    while (n > 0) {
        ssize_t w = pwrite(fd, p, n, at);
        if (w < 0) {
            if (errno == EINTR) continue;
            ioError("cannot write", path);
        }
        p += w;
        n -= size_t(w);
        at += w;
    }
}

// False means a read error or the end of the file before n bytes; the callers decide what that
// means.
bool readAll(int fd, uint8_t* p, size_t n, off_t at) {
    while (n > 0) {
        ssize_t r = pread(fd, p, n, at);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        p += r;
        n -= size_t(r);
        at += r;
    }
    return true;
}

}  // namespace

void setCommitHook(CommitHook hook) { commitHook() = std::move(hook); }

std::string journalPath(const std::string& path) { return path + "-journal"; }

Pager::Pager(const std::string& path, bool writable) : path_(path), writable_(writable) {
    // Read and write where we may, so that any reader can roll back a dead writer's journal.
    fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    fdWritable_ = fd_ >= 0;
    if (fd_ < 0 && !writable && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) ioError("cannot open", path);
    locks_ = std::make_unique<FileLocks>(fd_, path_);
    try {
        struct stat st;
        if (fstat(fd_, &st) != 0) ioError("cannot read the size of", path);
        if (!S_ISREG(st.st_mode)) throw Error(Error::Kind::NotADatabase, "\"" + path + "\" is not a file");
        beginRead();
        endRead();
    } catch (...) {
        ::close(fd_);
        throw;
    }
}

Pager::~Pager() {
    if (fd_ >= 0) ::close(fd_);
}

// Repeated access to the same page skips the cache lookup through last_. Whatever removes entries
// from cache_ must therefore clear last_ as well.
Pager::Cached& Pager::load(uint32_t page) {
    if (last_ && lastPage_ == page) return *last_;
    auto it = cache_.find(page);
    if (it != cache_.end()) {
        lastPage_ = page;
        last_ = &it->second;
        return it->second;
    }
    if (page >= pageCount_)
        throw Error(Error::Kind::Corrupt, "page pointer " + std::to_string(page) + " is past the end of the file (" +
                                              std::to_string(pageCount_) + " pages)");
    Cached c;
    c.data.reset(new uint8_t[kPageSize]);
    if (!readAll(fd_, c.data.get(), kPageSize, off_t(page) * off_t(kPageSize)))
        throw Error(Error::Kind::Io, "cannot read page " + std::to_string(page) + " of \"" + path_ + "\"");
    // The cache holds decoded bytes. Page 0 is not under the page key; it has its own mask.
    if (pageKey_ != 0 && page != 0) applyPageKey(pageKey_, page, c.data.get());
    return cache_.emplace(page, std::move(c)).first->second;
}

const uint8_t* Pager::read(uint32_t page) { return load(page).data.get(); }

uint8_t* Pager::write(uint32_t page) {
    if (!inBatch_) throw Error(Error::Kind::Refused, "page write outside a batch");
    if (page == 0) throw Error(Error::Kind::Refused, "the header page is never rewritten");
    Cached& c = load(page);
    // Only the first write in a batch saves the image; saving again later would replace the
    // original with bytes already changed.
    if (!c.dirty) {
        if (page < pageCountAtBegin_) {
            c.original.reset(new uint8_t[kPageSize]);
            std::memcpy(c.original.get(), c.data.get(), kPageSize);
        }
        c.dirty = true;
        dirtyPages_.push_back(page);
    }
    return c.data.get();
}

uint32_t Pager::append() {
    if (!inBatch_) throw Error(Error::Kind::Refused, "page allocation outside a batch");
    if (pageCount_ >= 0xFFFFFF) throw Error(Error::Kind::Refused, "the file has reached the Jet 4.0 page limit");
    uint32_t page = pageCount_++;
    Cached c;
    c.data.reset(new uint8_t[kPageSize]);
    std::memset(c.data.get(), 0, kPageSize);
    // Dirty without an original is what marks a page as new: rollback erases it and writeJournal
    // leaves it out.
    c.dirty = true;
    cache_[page] = std::move(c);
    dirtyPages_.push_back(page);
    return page;
}

// Pages cached so far were decoded with the previous key and must be read again. Pointers handed
// out earlier by read are invalid after this.
void Pager::setPageKey(uint32_t key) {
    pageKey_ = key;
    last_ = nullptr;
    cache_.clear();
}

bool Pager::journalExists() const {
    struct stat st;
    return ::stat(journalPath(path_).c_str(), &st) == 0;
}

Pager::Stamp Pager::stamp() const {
    struct stat st;
    if (fstat(fd_, &st) != 0) return {};
    return {(long long)st.st_size, (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

void Pager::adopt(const Stamp& now) {
    if (now.size < 0) ioError("cannot read the size of", path_);
    if (now.size % (long long)kPageSize != 0)
        throw Error(Error::Kind::Corrupt, "\"" + path_ + "\" is truncated (" + std::to_string(now.size) +
                                              " bytes, not a whole number of 4096-byte pages)");
    if (now.size / (long long)kPageSize > 0xFFFFFF)
        throw Error(Error::Kind::Corrupt, "\"" + path_ + "\" is larger than a Jet 4.0 file can be");
    last_ = nullptr;
    cache_.clear();
    pageCount_ = uint32_t(now.size / (long long)kPageSize);
    lastSeen_ = now;
}

bool Pager::beginRead() {
    if (inBatch_ || readLocked_) return false;
    for (;;) {
        locks_->lock(LockRegion::Pages, LockMode::Shared);
        readLocked_ = true;
        try {
            const Stamp now = stamp();
            if (now == lastSeen_) return false;
            // Changed since we looked. A journal now is a dead writer's, or a live one's that
            // has not touched the file yet: the writer lock tells them apart.
            if (!journalExists()) {
                adopt(now);
                return true;
            }
        } catch (...) {
            endRead();
            throw;
        }
        endRead();
        rollBackDeadWriter();
    }
}

void Pager::endRead() {
    if (!readLocked_) return;
    readLocked_ = false;
    locks_->unlock(LockRegion::Pages);
}

void Pager::lockPagesForChange() { locks_->lock(LockRegion::Pages, LockMode::Exclusive); }

void Pager::releasePagesAfterChange() {
    // A write made inside a read keeps that read's shared lock (turning it back never waits).
    if (readLocked_) locks_->lock(LockRegion::Pages, LockMode::Shared);
    else locks_->unlock(LockRegion::Pages);
}

// With the writer lock ours, a journal is a dead writer's: put its pages back.
void Pager::recoverLocked() {
    if (!journalExists()) return;
    lockPagesForChange();
    try {
        recover();
    } catch (...) {
        releasePagesAfterChange();
        throw;
    }
    releasePagesAfterChange();
}

void Pager::rollBackDeadWriter() {
    if (!fdWritable_)
        throw Error(Error::Kind::Io, "\"" + path_ + "\" has an interrupted batch to roll back (" + journalPath(path_) +
                                         ") but cannot be opened for writing");
    locks_->lock(LockRegion::Writer, LockMode::Exclusive);
    try {
        recoverLocked();  // unless its writer finished meanwhile, or another process was first
    } catch (...) {
        locks_->unlock(LockRegion::Writer);
        throw;
    }
    locks_->unlock(LockRegion::Writer);
}

bool Pager::begin() {
    if (!writable_) throw Error(Error::Kind::Refused, "\"" + path_ + "\" is open read-only");
    if (pageKey_ != 0)
        throw Error(Error::Kind::Refused, "\"" + path_ + "\" is an encoded database; it is read, never written");
    if (inBatch_) throw Error(Error::Kind::Refused, "a batch is already open");
    if (readLocked_) {
        if (!locks_->tryLock(LockRegion::Writer, LockMode::Exclusive))
            throw Error(Error::Kind::Busy, "\"" + path_ + "\" is being written by another program");
    } else {
        locks_->lock(LockRegion::Writer, LockMode::Exclusive);
    }
    bool forgot = false;
    try {
        recoverLocked();
        const Stamp now = stamp();
        // Inside a read nobody committed since it began: its pages stay where they are.
        if (!(now == lastSeen_) && !readLocked_) {
            adopt(now);
            forgot = true;
        }
        stampAtBegin_ = now;
    } catch (...) {
        locks_->unlock(LockRegion::Writer);
        throw;
    }
    inBatch_ = true;
    pageCountAtBegin_ = pageCount_;
    return forgot;
}

void Pager::finishBatch() {
    dirtyPages_.clear();
    inBatch_ = false;
    locks_->unlock(LockRegion::Writer);
}

void Pager::rollback() {
    if (!inBatch_) return;
    for (uint32_t page : dirtyPages_) {
        auto it = cache_.find(page);
        if (it == cache_.end()) continue;
        if (it->second.original) {
            std::memcpy(it->second.data.get(), it->second.original.get(), kPageSize);
            it->second.original.reset();
            it->second.dirty = false;
        } else {
            last_ = nullptr;
            cache_.erase(it);  // appended in this batch
        }
    }
    pageCount_ = pageCountAtBegin_;
    finishBatch();
}

// Syncing a file does not make its name in the folder durable; this does so for the journal's
// creation and its removal. A path without a folder part means the current one.
void Pager::syncDirectory() {
    std::string dir = std::filesystem::path(path_).parent_path().string();
    if (dir.empty()) dir = ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) ioError("cannot open the folder of", path_);
    int rc = fsync(dfd);
    ::close(dfd);
    if (rc != 0) ioError("cannot sync the folder of", path_);
}

void Pager::writeJournal(const std::vector<uint32_t>& dirty) {
    std::string jpath = journalPath(path_);
    int jfd = ::open(jpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (jfd < 0) ioError("cannot make the journal", jpath);
    try {
        // The records go out in pieces from one buffer; the header, last, makes them valid.
        constexpr size_t kRecordsAStep = 64;
        journalBuffer_.resize(kRecordsAStep * kJournalRecord);
        size_t records = 0, pending = 0;
        uint64_t check = 1469598103934665603ull;
        auto flush = [&] {
            check = recordsHash(kJournalVersion, journalBuffer_.data(), pending, check);
            writeAll(jfd, journalBuffer_.data(), pending * kJournalRecord,
                     off_t(kJournalHeader + (records - pending) * kJournalRecord), jpath);
            pending = 0;
        };
        for (uint32_t page : dirty) {
            const Cached& c = cache_.at(page);
            if (!c.original) continue;
            uint8_t* record = journalBuffer_.data() + pending * kJournalRecord;
            put32(record, page);
            put64(record + 4, pageHash(kJournalVersion, c.data.get()));
            std::memcpy(record + kRecordImage, c.original.get(), kPageSize);
            ++records;
            if (++pending == kRecordsAStep) flush();
        }
        if (pending) flush();
        uint8_t header[kJournalHeader];
        std::memcpy(header, kJournalMagic, 8);
        put32(header + 8, kJournalVersion);
        put32(header + 12, pageCountAtBegin_);
        put32(header + 16, uint32_t(records));
        put64(header + 20, check);
        writeAll(jfd, header, kJournalHeader, 0, jpath);
        if (fdatasync(jfd) != 0) ioError("cannot sync the journal", jpath);
    } catch (...) {
        ::close(jfd);
        ::unlink(jpath.c_str());
        throw;
    }
    ::close(jfd);
    syncDirectory();
}

void Pager::writePages(const uint32_t* pages, size_t count) {
    iovec parts[kPagesAWrite];
    for (size_t k = 0; k < count; ++k) parts[k] = {cache_.at(pages[k]).data.get(), kPageSize};
    off_t at = off_t(pages[0]) * off_t(kPageSize);
    for (size_t k = 0; k < count;) {
        ssize_t w = pwritev(fd_, parts + k, int(count - k), at);
        if (w < 0) {
            if (errno == EINTR) continue;
            ioError("cannot write", path_);
        }
        at += w;
        for (size_t left = size_t(w); left > 0;) {  // past the parts written whole, into a part written in half
            const size_t step = std::min(left, parts[k].iov_len);
            parts[k].iov_base = static_cast<uint8_t*>(parts[k].iov_base) + step;
            parts[k].iov_len -= step;
            left -= step;
            if (parts[k].iov_len == 0) ++k;
        }
    }
}

void Pager::commit() {
    if (!inBatch_) throw Error(Error::Kind::Refused, "no batch to commit");
    if (dirtyPages_.empty()) {
        finishBatch();
        return;
    }
    std::vector<uint32_t> dirty = dirtyPages_;
    std::sort(dirty.begin(), dirty.end());
    writeJournal(dirty);
    notify(CommitStage::JournalSynced, 0);
    try {
        lockPagesForChange();
    } catch (...) {
        ::unlink(journalPath(path_).c_str());  // the file was not touched
        rollback();
        throw;
    }
    // From here on the journal restores the file if we stop. A failure puts the file back at
    // once; if even that fails, the journal stays for the next process to find.
    try {
        // Pages that follow one another go out in one write.
        for (size_t first = 0; first < dirty.size();) {
            size_t end = first + 1;
            while (end < dirty.size() && end - first < kPagesAWrite && dirty[end] == dirty[end - 1] + 1) ++end;
            writePages(dirty.data() + first, end - first);
            for (size_t k = first; k < end; ++k) notify(CommitStage::PageWritten, dirty[k]);
            first = end;
        }
        if (fdatasync(fd_) != 0) ioError("cannot sync", path_);
        markCommitted(dirty.front());
        if (::unlink(journalPath(path_).c_str()) != 0) ioError("cannot remove the journal of", path_);
    } catch (...) {
        try {
            recover();
        } catch (...) {
        }
        releasePagesAfterChange();
        rollback();
        throw;
    }
    releasePagesAfterChange();
    for (uint32_t page : dirty) {
        Cached& c = cache_.at(page);
        c.dirty = false;
        c.original.reset();
    }
    finishBatch();
    syncDirectory();
}

// The kernel stamps writes with a clock that ticks every few milliseconds, so two commits
// could leave one time. The file gets a time past both the clock and its time at begin;
// where the time cannot be set (a file of another owner), a page is written again after
// the clock's next tick.
void Pager::markCommitted(uint32_t writtenPage) {
    timespec clock{};
    clock_gettime(CLOCK_REALTIME, &clock);
    long long target = std::max((long long)clock.tv_sec * 1000000000LL + clock.tv_nsec, stampAtBegin_.mtimeNs + 1);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const timespec times[2] = {{0, UTIME_OMIT}, {time_t(target / 1000000000LL), long(target % 1000000000LL)}};
        if (futimens(fd_, times) != 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            writeAll(fd_, cache_.at(writtenPage).data.get(), kPageSize, off_t(writtenPage) * off_t(kPageSize), path_);
        }
        lastSeen_ = stamp();
        if (!(lastSeen_ == stampAtBegin_)) return;
        target += 1000000000LL;  // a file system that keeps whole seconds only
    }
    throw Error(Error::Kind::Io, "cannot move the modification time of \"" + path_ + "\" on");
}

// Whether the file is the one the journal was written for: every journalled page holds
// either its image from before the batch or the one the batch was writing.
bool Pager::belongsToFile(const std::vector<uint8_t>& journal) {
    const uint32_t version = get32(&journal[8]);
    std::vector<uint8_t> page(kPageSize);
    for (size_t at = kJournalHeader; at < journal.size(); at += kJournalRecord) {
        if (!readAll(fd_, page.data(), kPageSize, off_t(get32(&journal[at])) * off_t(kPageSize))) return false;
        uint64_t h = pageHash(version, page.data());
        if (h != get64(&journal[at + 4]) && h != pageHash(version, &journal[at + kRecordImage])) return false;
    }
    return true;
}

// Puts back the page images of an interrupted batch and cuts the file to its size before
// it. A journal that is incomplete was never followed by writes to the file: it is dropped.
void Pager::recover() {
    std::string jpath = journalPath(path_);
    int jfd = ::open(jpath.c_str(), O_RDONLY | O_CLOEXEC);
    if (jfd < 0) ioError("cannot read the journal", jpath);
    struct stat st;
    std::vector<uint8_t> buf;
    if (fstat(jfd, &st) == 0 && st.st_size >= off_t(kJournalHeader)) {
        buf.resize(size_t(st.st_size));
        if (!readAll(jfd, buf.data(), buf.size(), 0)) buf.clear();
    }
    ::close(jfd);
    const uint32_t version = buf.size() >= kJournalHeader ? get32(&buf[8]) : 0;
    const bool valid = buf.size() >= kJournalHeader && std::memcmp(buf.data(), kJournalMagic, 8) == 0 &&
                       (version == 2 || version == kJournalVersion) &&
                       buf.size() == kJournalHeader + size_t(get32(&buf[16])) * kJournalRecord &&
                       get64(&buf[20]) == recordsHash(version, buf.data() + kJournalHeader, get32(&buf[16]));
    if (valid && !belongsToFile(buf)) {
        // The file was replaced after the interruption (a restored backup, say): putting the
        // old pages back would damage it. Touch nothing and say so.
        throw Error(Error::Kind::Corrupt, "\"" + jpath + "\" holds an interrupted batch of another version of \"" +
                                              path_ + "\"; if the file was replaced on purpose, remove the journal");
    }
    if (valid) {
        for (size_t at = kJournalHeader; at < buf.size(); at += kJournalRecord) {
            uint32_t page = get32(&buf[at]);
            if (page == 0) continue;  // never journalled; the header guard lives there
            writeAll(fd_, &buf[at + kRecordImage], kPageSize, off_t(page) * off_t(kPageSize), path_);
        }
        if (ftruncate(fd_, off_t(get32(&buf[12])) * off_t(kPageSize)) != 0) ioError("cannot truncate", path_);
        if (fsync(fd_) != 0) ioError("cannot sync", path_);
    }
    if (::unlink(jpath.c_str()) != 0) ioError("cannot remove the journal", jpath);
    syncDirectory();
}

}  // namespace jet::detail
