#pragma once
// A benchmark's data.dll: a new file of the program's schema in a folder the store then
// points at, filled through the store's recordsets in one atomic batch per table.
#include <functional>
#include <string>
#include <vector>

namespace qhbench {

// Makes folder/data.dll and points the store's application folder at it.
void makeAppData(const std::string& folder);

// Adds `count` records to a table of the application's data.dll in one atomic batch; record
// i holds the texts row(i), in stored order.
void addRows(const std::string& table, int count, const std::function<std::vector<std::string>(int)>& row);

// Ledger record i (srb or zcb) of ten years of records, 20 items and 10 persons: month i % 120
// from 2011-1, day 1 + i % 28.
std::vector<std::string> tenYearLedgerRecord(int i);

}  // namespace qhbench
