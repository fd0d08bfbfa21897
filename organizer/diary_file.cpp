/*
 * Turns a diary entry's title and body into one file on disk and back again. titleProblem is the
 * gate: writing and reading both run it before filePath builds a path, so a title holding a
 * separator opens nothing. bodyFileBytes and bodyOfFile are the two directions of one text
 * conversion and have to stay in step. Inside, failures travel as errno values; callers get them
 * as Chinese text ready for a message box.
 */
#include "organizer/diary_file.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ansi_text.h"
#include "store/paths.h"

namespace organizer {

namespace {

// deleteDiaryFiles and the failure message in DiaryPage::saveEntry spell this ending out for
// themselves, so a change here has to be made there too.
const QString kExtension = QStringLiteral(".dll");
constexpr char kForbidden[] = "\\/:*?\"<>|";

std::string filePath(const QString& title) {
    const QByteArray name = (title + kExtension).toUtf8();
    return store::joinPath(diaryFolder(), std::string_view(name.constData(), size_t(name.size())));
}

QString fileName(const QString& title) { return title + kExtension; }

// The limit counts bytes, not characters. pathconf gives -1 when the folder is missing or sets no
// limit, and NAME_MAX stands in then.
long longestName(const std::string& folder) {
    const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? limit : NAME_MAX;
}

// These phrases carry no full stop because DiaryPage::saveEntry sets them inside a sentence of its
// own; those of readProblem are whole sentences and are shown as they are.
QString writeProblem(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return QStringLiteral("磁盘空间不足");
        case EACCES:
        case EPERM:
        case EROFS:
            return QStringLiteral("没有写入日记文件夹的权限");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("日记文件夹 mydiary 不存在");
        case EISDIR:
            return QStringLiteral("已经有一个同名的文件夹");
        default:
            return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString readProblem(const QString& name, int error) {
    switch (error) {
        case ENOENT:
            return QStringLiteral("找不到日记文件“%1”。").arg(name);
        case EACCES:
        case EPERM:
            return QStringLiteral("没有读取日记文件“%1”的权限。").arg(name);
        case EISDIR:
            return QStringLiteral("“%1”是一个文件夹，不是日记文件。").arg(name);
        default:
            return QStringLiteral("日记文件“%1”无法读取：%2").arg(name, QString::fromLocal8Bit(std::strerror(error)));
    }
}

// The whole file, or the errno of what failed.
std::optional<std::string> readAll(const std::string& path, int& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    std::string bytes;
    struct stat info {};
    // Opening a folder read-only succeeds, so it has to be recognised here to be reported as
    // EISDIR. The error is stored before close, which may overwrite errno.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return std::nullopt;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(buffer, size_t(n));
    }
    ::close(fd);
    return bytes;
}

// write may take fewer bytes than offered, so the loop goes on from what is done; a call
// interrupted by a signal is repeated. On false, errno still tells the cause.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// A new file's permissions as the process's mask leaves them (a temporary file starts private).
mode_t newFileMode() {
    // The mask can only be read by setting it, hence the change to 0 and back. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Makes the rename itself durable, since the new name is stored in the folder and not in the file.
// A failure is ignored: the file is already in place by then.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string diaryFolder() { return store::applicationPath("mydiary"); }

std::optional<QString> titleProblem(const QString& title) {
    // The test below 128 must come before strchr: toLatin1 gives 0 for characters outside Latin-1,
    // and strchr would find that 0 at the end of the list.
    for (QChar c : title)
        if (c.category() == QChar::Other_Control || (c.unicode() < 128 && std::strchr(kForbidden, c.toLatin1())))
            return QStringLiteral("标题里不能有 \\ / : * ? \" < > | 这些字符，也不能有控制字符。");
    if (title == QStringLiteral(".") || title == QStringLiteral(".."))
        return QStringLiteral("标题不能是“.”或“..”。");
    // A lone surrogate does not survive the trip through UTF-8, so the name on disk would differ
    // from the title.
    const QByteArray name = fileName(title).toUtf8();
    if (QString::fromUtf8(name) != fileName(title))
        return QStringLiteral("标题里有不能用作文件名的字符。");
    const std::string folder = diaryFolder();
    // The 1 is the slash between folder and name; >= leaves room for the terminating null within
    // PATH_MAX.
    if (name.size() > longestName(folder) || folder.size() + 1 + size_t(name.size()) >= PATH_MAX)
        return QStringLiteral("标题太长，不能用作日记文件的名字。");
    return std::nullopt;
}

std::string bodyFileBytes(const QString& body) {
    QString text = body;
    // Breaks are first brought to a bare LF, otherwise an existing CR LF would grow to CR CR LF in
    // the next step. "a\nb" ends up as "a\r\nb\r\n", and an empty body as a single CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return platform::toAnsiText(text + QStringLiteral("\r\n"));
}

// Lines end in CR LF or in CR alone; the break that ends the file is no part of the body.
QString bodyOfFile(std::string_view bytes) {
    // One break at most is taken off, so blank lines at the end of a body survive: "a\n" is stored
    // as "a\r\n\r\n" and comes back as "a\n".
    if (bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n")
        bytes.remove_suffix(2);
    else if (!bytes.empty() && bytes.back() == '\r')
        bytes.remove_suffix(1);
    QString text = platform::fromAnsiText(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

std::optional<QString> writeDiaryFile(const QString& title, const QString& body) {
    if (auto problem = titleProblem(title)) return problem;
    const std::string folder = diaryFolder();
    const std::string target = filePath(title);
    const std::string bytes = bodyFileBytes(body);
    // The temporary file lies in the same folder because rename cannot cross file systems. mkstemp
    // replaces the X's in place, so the string then holds the real name.
    std::string temporary = store::joinPath(folder, ".diary-save-XXXXXX");
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return writeProblem(errno);
    // The chain stops at the first failure, so errno belongs to that step. The fsync comes before
    // the rename so that the final name does not point at data still unwritten after a crash.
    const bool written = ::fchmod(fd, newFileMode()) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = written ? 0 : errno;
    // close can report a late write error; it counts only when nothing failed earlier, so the
    // first cause is the one told.
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        return writeProblem(error);
    }
    syncFolder(folder);
    return std::nullopt;
}

DiaryBody readDiaryFile(const QString& title) {
    if (auto problem = titleProblem(title))
        return {QString(), QStringLiteral("“%1”不能用作日记文件的名字：%2").arg(title, *problem)};
    int error = 0;
    const auto bytes = readAll(filePath(title), error);
    if (!bytes) return {QString(), readProblem(fileName(title), error)};
    return {bodyOfFile(*bytes), std::nullopt};
}

QStringList deleteDiaryFiles() {
    namespace fs = std::filesystem;
    QStringList kept;
    std::error_code error;
    for (fs::directory_iterator it(diaryFolder(), error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        const std::string name = path.filename().string();
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".dll") != 0) continue;
        std::error_code kind;
        // symlink_status looks at a link itself, so a link to a folder counts as a file here and
        // only the link is removed.
        const fs::file_status status = it->symlink_status(kind);
        if (kind || fs::is_directory(status)) continue;
        std::error_code removal;
        // remove also gives false without an error when the file was already gone; such a name is
        // listed as kept too.
        if (!fs::remove(path, removal) || removal) kept << QString::fromStdString(name);
    }
    return kept;
}

}  // namespace organizer
