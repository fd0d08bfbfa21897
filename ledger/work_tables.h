#pragma once
// The ledger's work tables: sztjlsb (this side's records for the month statistics) and
// nsrb / nzcb (the monthly charts). Each is rebuilt from the records of srb or zcb: emptied,
// then one row per record in table order, 时间 holding the record's MonthKey and 区别 its
// running number 1..n. The rebuild is one atomic batch.
#include <string>
#include <vector>

namespace ledger {

struct WorkTableCopy {
    std::string sourceTable;
    std::vector<std::string> sourceFields;  // the first is the record's date
    std::string workTable;
    // Work-table field per source field: [0] takes the MonthKey of the date, the others copy.
    std::vector<std::string> workFields;
};

// sztjlsb from srb (income) or zcb (expense): 时间, 项目, the person (人员) and 金额.
WorkTableCopy statisticsCopy(bool income);
// nsrb from srb (income) or nzcb from zcb (expense): 时间 and 金额.
WorkTableCopy monthlyChartCopy(bool income);

// Reads the records and writes the work table straight through the engine (it is only ever
// read back by queries): the table emptied in one step, the new rows added page by page.
// Returns the number of rows written.
size_t rebuildWorkTable(const WorkTableCopy& copy, const std::string& connectionString);

}  // namespace ledger
