#pragma once
// A fresh folder under the system temp dir, removed when the object goes away.
#include <filesystem>
#include <string>

namespace qhtest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A file of the shared test data (tests/data/...).
std::filesystem::path dataFile(const std::string& relative);

// Runs a shell command, returns its standard output; exit status in *status when given.
std::string runCommand(const std::string& command, int* status = nullptr);

// Quotes one argument for /bin/sh.
std::string shellQuote(const std::string& arg);

}  // namespace qhtest
