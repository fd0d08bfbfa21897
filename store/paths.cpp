/*
 * Builds the paths of the program's files from one changeable folder, and writes and reads the
 * connection string that carries the database path. The folder is held in a single static string,
 * so a new setting affects the paths built after it, while strings already returned keep the old
 * one.
 */
#include "store/paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "store/jet/error.h"

namespace store {

namespace {

// On Linux this link leads to the running program file. If it cannot be read, the current folder
// is used instead.
std::string folderOfProgram() {
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::filesystem::current_path().string();
    return program.parent_path().string();
}

// A static inside a function is set on first use, so other static objects may ask for the folder
// during start-up.
std::string& folderSetting() {
    static std::string folder = folderOfProgram();
    return folder;
}

}  // namespace

const std::string& applicationFolder() { return folderSetting(); }

void setApplicationFolder(std::string folder) { folderSetting() = std::move(folder); }

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    // The test for empty must come first, as back() needs a character. An empty folder also gets
    // the slash, so "a" becomes "/a".
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

std::string applicationPath(std::string_view name) { return joinPath(applicationFolder(), name); }

std::string databasePath() { return applicationPath("data.dll"); }

std::string connectionString() { return connectionStringFor(databasePath()); }

std::string connectionStringFor(std::string_view databaseFile) {
    return "provider = microsoft.jet.oledb.4.0;data source=" + std::string(databaseFile);
}

std::string dataSourceOf(std::string_view text) {
    static constexpr std::string_view key = "data source";
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    // The key is looked for in a lower-case copy of equal length, so positions in it fit the
    // original, from which the path is cut with its letter case kept.
    std::string folded(text.size(), '\0');
    std::transform(text.begin(), text.end(), folded.begin(), lower);
    size_t at = folded.find(key);
    if (at != std::string::npos) {
        size_t i = at + key.size();
        while (i < text.size() && text[i] == ' ') ++i;
        if (i < text.size() && text[i] == '=') {
            ++i;
            while (i < text.size() && text[i] == ' ') ++i;
            size_t end = text.find(';', i);
            // The path runs to the next semicolon or to the end of the text. One that is empty
            // after trimming counts as missing and leads to the error below.
            std::string_view path = text.substr(i, end == std::string_view::npos ? end : end - i);
            while (!path.empty() && path.back() == ' ') path.remove_suffix(1);
            if (!path.empty()) return std::string(path);
        }
    }
    throw jet::Error(jet::Error::Kind::NotFound,
                     "the connection string names no data source: " + std::string(text));
}

}  // namespace store
