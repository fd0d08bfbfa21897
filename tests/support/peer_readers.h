#pragma once
// The outside Jet readers the tests compare our files with: mdbtools and mdb-reader.
#include <filesystem>
#include <string>

namespace qhtest {

// mdb-export's CSV of a table: dates as "YYYY-MM-DD HH:MM:SS", binary as hex.
std::string mdbExport(const std::filesystem::path& file, const std::string& table, int* status = nullptr);
// mdb-tables, one name a line.
std::string mdbTables(const std::filesystem::path& file, int* status = nullptr);
// tests/peers/mdb-reader-dump.mjs: {"tables":[{"name","rowCount","columns":[...],"rows":[[...]]}]}.
std::string mdbReaderDump(const std::filesystem::path& file, const std::string& table, int* status = nullptr);

}  // namespace qhtest
