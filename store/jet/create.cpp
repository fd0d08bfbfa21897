/*
 * Creates a new database file so that its final name appears only once the content is complete.
 * Database::create builds all pages in memory, TempFile writes them to a uniquely named file
 * beside the target and syncs it, and publish then renames it without replacing anything. On
 * failure before that, the destructor removes the temporary file.
 */
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>

#include "store/jet/create_image.h"
#include "store/jet/database.h"
#include "store/jet/error.h"

namespace jet {
namespace {

// Now as an OLE Automation date in local time, whole seconds, as Jet stamps objects.
double oleDateNow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const auto day = std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                                 std::chrono::month{unsigned(local.tm_mon + 1)},
                                                 std::chrono::day{unsigned(local.tm_mday)}};
    // Counting calendar days between two dates keeps daylight saving shifts out of the result.
    // 06:00 on 1970-01-01 gives 25569.25.
    const auto epoch = std::chrono::sys_days{std::chrono::year{1899} / 12 / 30};
    const double days = double((std::chrono::sys_days{day} - epoch).count());
    return days + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
}

[[noreturn]] void ioError(const std::string& what, const std::string& path) {
    throw Error(Error::Kind::Io, what + " \"" + path + "\": " + std::strerror(errno));
}

// Owns the temporary file and its descriptor. The calls must come in the order write, then
// publish, and write works only once because it closes the descriptor.
class TempFile {
public:
    explicit TempFile(const std::string& target) {
        std::random_device random;
        for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
            // The file lies in the target's own folder because neither a rename nor a hard link
            // can cross file systems.
            path_ = target + ".new-" + std::to_string(random());
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            // Only a name that is already taken is worth another try; other errors would come back
            // each time.
            if (fd_ < 0 && errno != EEXIST) ioError("cannot make a file beside", target);
        }
        if (fd_ < 0) ioError("cannot make a file beside", target);
    }
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!kept_) ::unlink(path_.c_str());
    }
    void write(const std::vector<Bytes>& pages) {
        for (const Bytes& page : pages) {
            size_t done = 0;
            // A write may accept only part of a page, so the loop goes on from the bytes already
            // done.
            while (done < page.size()) {
                const ssize_t n = ::write(fd_, page.data() + done, page.size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) ioError("cannot write", path_);
                done += size_t(n);
            }
        }
        // The data must be on disk before the file gets its final name, or a crash could leave
        // that name on an incomplete file.
        if (::fsync(fd_) != 0) ioError("cannot write", path_);
        if (::close(fd_) != 0) {
            // The descriptor must not be closed again by the destructor after a failed close, as
            // its number may be in use elsewhere by then.
            fd_ = -1;
            ioError("cannot write", path_);
        }
        fd_ = -1;
    }
    // Gives the file its final name, unless a file of that name appeared meanwhile.
    void publish(const std::string& target) {
        if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST) throw Error(Error::Kind::Refused, "\"" + target + "\" already exists");
            if (errno != EINVAL && errno != ENOSYS) ioError("cannot create", target);
            // A file system without no-replace renames: a hard link refuses to replace too.
            if (::link(path_.c_str(), target.c_str()) != 0) {
                if (errno == EEXIST) throw Error(Error::Kind::Refused, "\"" + target + "\" already exists");
                ioError("cannot create", target);
            }
            ::unlink(path_.c_str());
        }
        // From here on the destructor leaves the file alone. This is set before the folder sync,
        // which makes the new name itself durable and whose failure is ignored.
        kept_ = true;
        syncFolder(target);
    }

private:
    static void syncFolder(const std::string& target) {
        std::string folder = std::filesystem::path(target).parent_path().string();
        const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    std::string path_;
    int fd_ = -1;
    bool kept_ = false;
};

}  // namespace

void Database::create(const std::string& path, const std::vector<TableSpec>& tables) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as existing too. A path
    // whose status can't be read is refused as well.
    if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found)
        throw Error(Error::Kind::Refused, "\"" + path + "\" already exists; a new database is never written over a file");
    // Built before the temporary file exists, so a refused table spec leaves nothing on disk.
    const std::vector<Bytes> image = detail::buildNewDatabaseImage(tables, oleDateNow());
    TempFile file(path);
    file.write(image);
    file.publish(path);
}

}  // namespace jet
