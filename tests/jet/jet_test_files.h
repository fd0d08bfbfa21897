#pragma once
// Files for the engine's write tests: new databases of a given shape, fixture copies, and
// the rows as the outside readers see them.
#include <filesystem>
#include <string>
#include <vector>

#include "store/jet/database.h"
#include "support/temp_dir.h"

namespace jettest {

// The expense table's shape: 编号 时间 项目 付款人 金额 账户 备注 区别.
jet::TableSpec expenseTable(const std::string& name = "zcb");
// Text, Long, Currency, DateTime, Double, Boolean, Memo, OLE.
jet::TableSpec mixedTable(const std::string& name = "mixed");

std::filesystem::path newDatabase(const qhtest::TempDir& dir, const std::vector<jet::TableSpec>& tables,
                                  const std::string& name = "data.dll");
std::filesystem::path copyFixture(const qhtest::TempDir& dir, const std::string& fixture);

std::vector<std::vector<jet::Value>> allRows(jet::Table& table);
std::vector<uint8_t> fileBytes(const std::filesystem::path& p);

// Checks that mdb-export and mdb-reader read exactly `rows` (in this order) from the table.
void expectPeersRead(const std::filesystem::path& file, jet::Table& table,
                     const std::vector<std::vector<jet::Value>>& rows, bool withMdbReader = true);

// Every real index of the table holds exactly one entry (key, row id) per row it keeps, in
// order; an index that ignores nulls keeps no row whose key columns are all Null.
void expectIndexesMatchRows(jet::Database& db, const std::string& table);

}  // namespace jettest
