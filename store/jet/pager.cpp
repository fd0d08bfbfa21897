/*
 * Gives page-wise access to a database file through a cache, and makes a batch of page changes
 * take effect as a whole or not at all. Between begin and commit, write and append change cached
 * pages only, and the first write to an existing page keeps its old image. commit puts those
 * images in a journal beside the file, syncs it, overwrites the file and removes the journal. A
 * journal found at opening means a batch was cut off, and recover undoes it before anything is
 * read.
 */
#include "store/jet/pager.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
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

// Used both as the checksum over the journal's records and as the mark by which recover recognises
// a page image.
uint64_t fnv1a(const uint8_t* p, size_t n, uint64_t h = 1469598103934665603ull) {
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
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
    bool hotJournal = std::filesystem::exists(journalPath(path));
    // Rolling back writes to the file, so a leftover journal needs write access even for a
    // read-only open.
    fd_ = ::open(path.c_str(), (writable || hotJournal ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd_ < 0 && hotJournal && !writable) {
        throw Error(Error::Kind::Io, "\"" + path + "\" has an interrupted batch to roll back (" +
                                         journalPath(path) + ") but cannot be opened for writing");
    }
    if (fd_ < 0) ioError("cannot open", path);
    try {
        // Comes before the size is taken, because recover may cut the file.
        if (hotJournal) recover();
        struct stat st;
        if (fstat(fd_, &st) != 0) ioError("cannot read the size of", path);
        if (!S_ISREG(st.st_mode)) throw Error(Error::Kind::NotADatabase, "\"" + path + "\" is not a file");
        if (st.st_size % off_t(kPageSize) != 0)
            throw Error(Error::Kind::Corrupt, "\"" + path + "\" is truncated (" + std::to_string(st.st_size) +
                                                  " bytes, not a whole number of 4096-byte pages)");
        // Page numbers are kept in three bytes, as in the index entries.
        if (st.st_size / off_t(kPageSize) > 0xFFFFFF)
            throw Error(Error::Kind::Corrupt, "\"" + path + "\" is larger than a Jet 4.0 file can be");
        pageCount_ = uint32_t(st.st_size / off_t(kPageSize));
        device_ = st.st_dev;
        inode_ = st.st_ino;
        // The starting point against which refreshIfChanged looks for later changes.
        lastSeen_ = stamp();
        commitsSeen_ = commitsOfFile();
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

void Pager::begin() {
    if (!writable_) throw Error(Error::Kind::Refused, "\"" + path_ + "\" is open read-only");
    // commit writes cached pages as they are, that is decoded, which would mix plain pages into an
    // encoded file.
    if (pageKey_ != 0)
        throw Error(Error::Kind::Refused, "\"" + path_ + "\" is an encoded database; it is read, never written");
    if (inBatch_) throw Error(Error::Kind::Refused, "a batch is already open");
    inBatch_ = true;
    pageCountAtBegin_ = pageCount_;
}

// Works on memory alone and does nothing outside a batch. Old images are copied back into the same
// buffers, while pages appended in the batch disappear, so pointers to those become invalid.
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
    dirtyPages_.clear();
    pageCount_ = pageCountAtBegin_;
    inBatch_ = false;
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
    std::vector<uint8_t> buf(kJournalHeader);
    buf.reserve(kJournalHeader + dirty.size() * kJournalRecord);
    size_t records = 0;
    for (uint32_t page : dirty) {
        const Cached& c = cache_.at(page);
        // An appended page has no old image to restore; recover removes it by cutting the file to
        // the old page count.
        if (!c.original) continue;
        size_t at = buf.size();
        buf.resize(at + kJournalRecord);
        put32(&buf[at], page);
        // The hash of the new image lets recover accept a page that had already been overwritten
        // when the batch stopped.
        put64(&buf[at + 4], fnv1a(c.data.get(), kPageSize));
        std::memcpy(&buf[at + kRecordImage], c.original.get(), kPageSize);
        ++records;
    }
    // The header is filled in last because the count and checksum depend on the records.
    std::memcpy(buf.data(), kJournalMagic, 8);
    put32(&buf[8], 2);
    put32(&buf[12], pageCountAtBegin_);
    put32(&buf[16], uint32_t(records));
    put64(&buf[20], fnv1a(buf.data() + kJournalHeader, buf.size() - kJournalHeader));

    std::string jpath = journalPath(path_);
    int jfd = ::open(jpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (jfd < 0) ioError("cannot make the journal", jpath);
    try {
        writeAll(jfd, buf.data(), buf.size(), 0, jpath);
        if (fsync(jfd) != 0) ioError("cannot sync the journal", jpath);
    } catch (...) {
        ::close(jfd);
        ::unlink(jpath.c_str());
        throw;
    }
    ::close(jfd);
    // The journal's name must be durable before the first page is overwritten, or a crash could
    // leave a half-written file with no journal to be found.
    syncDirectory();
}

void Pager::commit() {
    if (!inBatch_) throw Error(Error::Kind::Refused, "no batch to commit");
    // An empty batch touches neither the file nor the commit count, so other Pagers keep their
    // caches.
    if (dirtyPages_.empty()) {
        inBatch_ = false;
        return;
    }
    std::vector<uint32_t> dirty = dirtyPages_;
    // In ascending order the existing pages come first and the appended ones extend the file one
    // after another.
    std::sort(dirty.begin(), dirty.end());
    writeJournal(dirty);
    notify(CommitStage::JournalSynced, 0);
    // From here on the journal restores the file if we stop. A failure puts the file back at
    // once; if even that fails, the journal stays for the next open.
    try {
        for (uint32_t page : dirty) {
            writeAll(fd_, cache_.at(page).data.get(), kPageSize, off_t(page) * off_t(kPageSize), path_);
            // A hook that throws here is treated like a failed write.
            notify(CommitStage::PageWritten, page);
        }
        // The new pages must be on disk before the journal goes; otherwise a crash could lose some
        // of them with nothing left to restore the old ones.
        if (fsync(fd_) != 0) ioError("cannot sync", path_);
    } catch (...) {
        try {
            // An error in here is swallowed so that the caller gets the one that stopped the
            // commit.
            recover();
        } catch (...) {
        }
        // Brings the cache and page count back to their state at begin, to match the restored
        // file.
        rollback();
        throw;
    }
    // Removing the journal is what completes the commit: until then, the next open would undo the
    // batch.
    if (::unlink(journalPath(path_).c_str()) != 0) ioError("cannot remove the journal of", path_);
    syncDirectory();
    for (uint32_t page : dirty) {
        Cached& c = cache_.at(page);
        c.dirty = false;
        c.original.reset();
    }
    dirtyPages_.clear();
    inBatch_ = false;
    lastSeen_ = stamp();
    // Raising the shared count tells other Pagers on this file that their pages are stale; taking
    // the new value here keeps this one from dropping its own cache.
    commitsSeen_ = ++commitsOfFile();
}

// Keyed by device and inode, so that two paths to the same file share one count.
uint64_t& Pager::commitsOfFile() const {
    static std::map<std::pair<unsigned long long, unsigned long long>, uint64_t> commits;
    return commits[{device_, inode_}];
}

Pager::Stamp Pager::stamp() const {
    struct stat st;
    if (fstat(fd_, &st) != 0) return {};
    return {(long long)st.st_size, (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

bool Pager::refreshIfChanged() {
    // During a batch the cache holds changes not yet written, which a refresh would lose.
    if (inBatch_) return false;
    Stamp now = stamp();
    // The commit count catches a commit from this process that leaves size and modification time
    // looking the same; the stamp catches other programs.
    if (now == lastSeen_ && commitsSeen_ == commitsOfFile()) return false;
    if (now.size < 0 || now.size % (long long)kPageSize != 0)
        throw Error(Error::Kind::Corrupt, "\"" + path_ + "\" was cut short by another program");
    // Pointers from earlier reads die with the cache, so after a true result the caller has to
    // fetch its pages again.
    last_ = nullptr;
    cache_.clear();
    pageCount_ = uint32_t(now.size / (long long)kPageSize);
    lastSeen_ = now;
    commitsSeen_ = commitsOfFile();
    return true;
}

// Whether the file is the one the journal was written for: every journalled page holds
// either its image from before the batch or the one the batch was writing.
bool Pager::belongsToFile(const std::vector<uint8_t>& journal) {
    std::vector<uint8_t> page(kPageSize);
    for (size_t at = kJournalHeader; at < journal.size(); at += kJournalRecord) {
        if (!readAll(fd_, page.data(), kPageSize, off_t(get32(&journal[at])) * off_t(kPageSize))) return false;
        uint64_t h = fnv1a(page.data(), kPageSize);
        // Both images are accepted because the batch may have stopped before or after reaching
        // this page.
        if (h != get64(&journal[at + 4]) && h != fnv1a(&journal[at + kRecordImage], kPageSize)) return false;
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
        // A short or unreadable journal leaves buf empty, which fails the validity test below.
        if (!readAll(jfd, buf.data(), buf.size(), 0)) buf.clear();
    }
    ::close(jfd);
    // The length test comes first so that the header fields after it can be read, and the record
    // count must account for every byte.
    bool valid = buf.size() >= kJournalHeader && std::memcmp(buf.data(), kJournalMagic, 8) == 0 &&
                 get32(&buf[8]) == 2 &&
                 buf.size() == kJournalHeader + size_t(get32(&buf[16])) * kJournalRecord &&
                 get64(&buf[20]) == fnv1a(buf.data() + kJournalHeader, buf.size() - kJournalHeader);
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
        // Drops the pages the batch had appended: with 10 pages before it and 12 now, the file
        // goes back to 40960 bytes.
        if (ftruncate(fd_, off_t(get32(&buf[12])) * off_t(kPageSize)) != 0) ioError("cannot truncate", path_);
        if (fsync(fd_) != 0) ioError("cannot sync", path_);
    }
    // The journal goes only after the restored file is synced. If recovery is itself cut off
    // between pages, the next open can repeat it, since writing the same images again does no
    // harm.
    if (::unlink(jpath.c_str()) != 0) ioError("cannot remove the journal", jpath);
    syncDirectory();
}

}  // namespace jet::detail
