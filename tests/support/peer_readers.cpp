/*
 * Builds one shell command line per outside reader and returns what it prints. File and table
 * names pass through shellQuote, so spaces and quotes in them survive the shell.
 */
#include "support/peer_readers.h"

#include "support/temp_dir.h"

namespace qhtest {

std::string mdbExport(const std::filesystem::path& file, const std::string& table, int* status) {
    // The fixed locale and the same format for dates and date-times keep the output comparable
    // from machine to machine.
    return runCommand("LC_ALL=C.UTF-8 mdb-export -D '%Y-%m-%d %H:%M:%S' -T '%Y-%m-%d %H:%M:%S' -b hex " +
                          shellQuote(file.string()) + " " + shellQuote(table),
                      status);
}

std::string mdbTables(const std::filesystem::path& file, int* status) {
    return runCommand("LC_ALL=C.UTF-8 mdb-tables -1 " + shellQuote(file.string()), status);
}

std::string mdbReaderDump(const std::filesystem::path& file, const std::string& table, int* status) {
    auto script = std::filesystem::path(QH_SOURCE_DIR) / "tests" / "peers" / "mdb-reader-dump.mjs";
    return runCommand("node " + shellQuote(script.string()) + " " + shellQuote(file.string()) + " " + shellQuote(table),
                      status);
}

}  // namespace qhtest
