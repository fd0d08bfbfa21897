#include "support/peer_readers.h"

#include <stdexcept>

#include "support/temp_dir.h"

namespace qhtest {

namespace {

bool onPath(const std::string& program) {
    int status = 0;
    runCommand("command -v " + shellQuote(program) + " >/dev/null 2>&1", &status);
    return status == 0;
}

void requireMdbTools() {
    if (!onPath("mdb-export"))
        throw std::runtime_error("mdbtools is not installed (no mdb-export): run sudo apt-get install mdbtools, "
                                 "or bash scripts/install-deps");
}

}  // namespace

std::string missingMdbReader(const std::filesystem::path& peers) {
    const auto package = peers / "node_modules" / "mdb-reader";
    if (std::filesystem::is_directory(package)) return {};
    return "mdb-reader is not installed (no " + package.string() +
           "): run (cd tests/peers && npm ci), or bash scripts/install-deps";
}

std::string mdbExport(const std::filesystem::path& file, const std::string& table, int* status) {
    requireMdbTools();
    return runCommand("LC_ALL=C.UTF-8 mdb-export -D '%Y-%m-%d %H:%M:%S' -T '%Y-%m-%d %H:%M:%S' -b hex " +
                          shellQuote(file.string()) + " " + shellQuote(table),
                      status);
}

std::string mdbTables(const std::filesystem::path& file, int* status) {
    requireMdbTools();
    return runCommand("LC_ALL=C.UTF-8 mdb-tables -1 " + shellQuote(file.string()), status);
}

std::string mdbReaderDump(const std::filesystem::path& file, const std::string& table, int* status) {
    if (!onPath("node")) throw std::runtime_error("Node.js is not installed (no node): run bash scripts/install-deps");
    const auto peers = std::filesystem::path(QH_SOURCE_DIR) / "tests" / "peers";
    if (const std::string missing = missingMdbReader(peers); !missing.empty()) throw std::runtime_error(missing);
    return runCommand("node " + shellQuote((peers / "mdb-reader-dump.mjs").string()) + " " + shellQuote(file.string()) +
                          " " + shellQuote(table),
                      status);
}

}  // namespace qhtest
