// The store's two hot paths over 100k-record tables: opening a recordset on a table and
// walking it, and the desktop page's ten monthly sums (previous and current month of srb,
// zcb, ysb, jrb and jcb).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>

#include "store/connection.h"
#include "store/data_control.h"
#include "store/date_text.h"
#include "store/jet/database.h"
#include "store/paths.h"
#include "store/schema.h"

namespace {

// Each of the five tables gets this many, 500,000 records in all.
constexpr int kRecords = 100000;

struct MonthSum {
    const char* table;
    const char* amount;
    const char* date;
};
// Read twice: the fixture fills these tables and columns, and the monthly sums query them, so both
// stay in step.
constexpr MonthSum kDesktopSums[] = {
    {"srb", "金额", "时间"}, {"zcb", "金额", "时间"}, {"ysb", "预算金额", "预算时间"},
    {"jrb", "借入金额", "日期"}, {"jcb", "借出金额", "日期"},
};

// Records spread over the 24 months up to this one.
jet::DateTime recordDate(int i) {
    const store::CivilDate now = store::civilDate(store::today());
    // Going back up to 23 months can take the month below 1; each turn of the loop adds a year's
    // months and steps the year back. In March with i = 5, 3 - 5 = -2 becomes October of the year
    // before.
    int month = now.month - i % 24, year = now.year;
    while (month < 1) month += 12, --year;
    return store::makeDate(year, month, 1 + i % 28);
}

// Ledger-like texts: a record number, short Chinese words, a remark on every fourth record.
std::string textOf(const jet::Column& column, size_t position, int i) {
    static const char* words[] = {"餐饮", "交通", "张三", "李四", "现金", "工行", "购物"};
    // The first column gets a different text for each record.
    if (position == 0) return "NO" + std::to_string(100000 + i);
    if (column.name.starts_with("备注")) return i % 4 ? "" : "午饭 with friends";
    // Adding the position shifts the words from column to column: record 10 in column 3 takes word
    // 13 % 7 = 6, "购物".
    return words[(static_cast<size_t>(i) + position) % 7];
}

// Owns a temporary folder with a filled data.dll for as long as the benchmarks need it, and gives
// out only the connection string.
class Fixture {
public:
    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qh-bench-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so it needs a writable string, and
        // the path is taken from that string afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder_ = pattern;
        const std::string file = (folder_ / "data.dll").string();
        jet::Database::create(file, store::schemaTables());
        auto db = jet::Database::open(file);
        db->beginBatch();
        for (const auto& sum : kDesktopSums) {
            jet::Table& table = db->table(sum.table);
            // Both names must exist in the schema, as the lookups are dereferenced directly.
            const size_t dateColumn = *table.columnIndex(sum.date), amountColumn = *table.columnIndex(sum.amount);
            for (int i = 0; i < kRecords; ++i) {
                std::vector<jet::Value> row(table.columns().size());
                for (size_t c = 0; c < row.size(); ++c) {
                    // Other column types keep a default Value unless one of the assignments after
                    // this loop sets them.
                    if (table.columns()[c].type == jet::ColumnType::Text) row[c] = textOf(table.columns()[c], c, i);
                }
                row[dateColumn] = recordDate(i);
                // Amounts run from 5000 at i = 0 to 5004900 at i = 49999 and then repeat.
                row[amountColumn] = jet::Currency{(i % 50000) * 100 + 5000};
                row.back() = i + 1;
                table.insert(row);
            }
        }
        db->commitBatch();
        connection_ = store::connectionStringFor(file);
    }
    ~Fixture() {
        // The store's open files are closed before their folder is deleted.
        store::closeAllDatabases();
        std::filesystem::remove_all(folder_);
    }
    const std::string& connection() const { return connection_; }

private:
    std::filesystem::path folder_;
    std::string connection_;
};

const Fixture& fixture() {
    // Built on first use and shared by the benchmarks. They call this before their timed loops, so
    // the filling is not measured.
    static Fixture made;
    return made;
}

void BM_OpenAndWalkTable(benchmark::State& state) {
    store::DataControl control;
    control.setConnectionString(fixture().connection());
    control.setRecordSource("zcb");
    for (auto _ : state) {
        // Inside the loop, so that opening the recordset is timed along with the walk.
        control.refresh();
        auto& records = control.recordset();
        size_t seen = 0;
        for (records.moveFirst(); !records.eof(); records.moveNext()) {
            benchmark::DoNotOptimize(records.value(4));
            ++seen;
        }
        // A short or long walk would give a meaningless time, so the run is reported as an error
        // instead.
        if (seen != kRecords) state.SkipWithError("wrong record count");
    }
}
BENCHMARK(BM_OpenAndWalkTable)->Unit(benchmark::kMillisecond);

void BM_DesktopMonthSums(benchmark::State& state) {
    store::DataControl control;
    control.setConnectionString(fixture().connection());
    // Read once, so both months are derived from the same day.
    const jet::DateTime today = store::today();
    const store::MonthBounds months[] = {store::previousMonthBounds(today), store::monthBounds(today)};
    for (auto _ : state) {
        for (const auto& month : months) {
            for (const auto& sum : kDesktopSums) {
                // Names cannot be bound as parameters, so they are joined into the text from the
                // constant table, while the dates are bound. The range includes the first day and
                // excludes the next month's first, so neighbouring months never share a record.
                control.setRecordSource(std::string("select sum(") + sum.amount + ") as 总额 from " + sum.table +
                                            " where " + sum.date + " >= ? and " + sum.date + " < ?",
                                        {month.first, month.next});
                control.refresh();
                control.recordset().moveFirst();
                // A sum over no records is null. The fixture puts 4,167 records of each table in
                // each of these two months, so null means that the data or the filter is off.
                if (control.recordset().value(0).isNull()) state.SkipWithError("a month without records");
            }
        }
    }
}
BENCHMARK(BM_DesktopMonthSums)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
