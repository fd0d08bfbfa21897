#pragma once
// The outside Jet readers the tests compare our files with: mdbtools and mdb-reader. Each is
// checked before it runs: one that is not installed throws one line naming what is missing
// and the command that installs it, which fails the test using it.
#include <filesystem>
#include <string>

namespace qhtest {

// mdb-export's CSV of a table: dates as "YYYY-MM-DD HH:MM:SS", binary as hex.
std::string mdbExport(const std::filesystem::path& file, const std::string& table, int* status = nullptr);
// mdb-tables, one name a line.
std::string mdbTables(const std::filesystem::path& file, int* status = nullptr);
// tests/peers/mdb-reader-dump.mjs: {"tables":[{"name","rowCount","columns":[...],"rows":[[...]]}]}.
std::string mdbReaderDump(const std::filesystem::path& file, const std::string& table, int* status = nullptr);

// The line mdbReaderDump throws when the mdb-reader package is not installed under `peers`
// (tests/peers by default); empty when it is.
std::string missingMdbReader(const std::filesystem::path& peers = std::filesystem::path(QH_SOURCE_DIR) / "tests" / "peers");

}  // namespace qhtest
