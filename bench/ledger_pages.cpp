// The ledger's waits over 100k income and 100k expense records: opening the expense page
// (work table rebuild included) and that rebuild alone, each view of this month's
// statistics, and each chart.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "bench/support/app_data.h"
#include "bench/support/main_window_bench.h"
#include "dialogs/input_dialogs.h"
#include "ledger/chart_page.h"
#include "ledger/ledger_page.h"
#include "ledger/ledger_pages.h"
#include "ledger/work_tables.h"
#include "shell/clock.h"
#include "shell/main_window.h"
#include "store/paths.h"

namespace {

using qhbench::addRows;
using qhbench::mainWindow;

constexpr int kLedgerRecords = 100000;
constexpr int kAccounts = 50;

// Ten years of records, 20 items and 10 persons; today is in the last month of them.
void fillDatabase() {
    // Both tables get the same 100k records, so income and expense timings work on equal data.
    for (const char* table : {"srb", "zcb"}) addRows(table, kLedgerRecords, qhbench::tenYearLedgerRecord);
    addRows("zhb", kAccounts, [](int i) {
        return std::vector<std::string>{"账户" + std::to_string(i), "100", "0", "0", "0", "0", "0", "0",
                                        std::to_string(100 + i * 37) + ".5", "", std::to_string(i + 1)};
    });
}

// Looks the page up again on each call and dereferences the cast unchecked, so the ledger pages
// must be registered and Frame2 must be a LedgerPage.
ledger::LedgerPage& ledgerPage() { return *dynamic_cast<ledger::LedgerPage*>(mainWindow().page("Frame2")); }
ledger::ChartPage& chartPage() { return *dynamic_cast<ledger::ChartPage*>(mainWindow().page("Frame15")); }

void BM_OpenExpensePage(benchmark::State& state) {
    for (auto _ : state) {
        // From the second round on, this navigates to the page already shown, and the benchmark
        // relies on that opening it again in full.
        mainWindow().navigate(21);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OpenExpensePage)->Unit(benchmark::kMillisecond);

void BM_RebuildExpenseWorkTable(benchmark::State& state) {
    // Passing false picks the expense copy. No page or event handling is involved, so this time
    // can be set against BM_OpenExpensePage to see the rebuild's share.
    for (auto _ : state) ledger::rebuildWorkTable(ledger::statisticsCopy(false), store::connectionString());
}
BENCHMARK(BM_RebuildExpenseWorkTable)->Unit(benchmark::kMillisecond);

void BM_StatisticsByItem(benchmark::State& state) {
    // The page is opened before the loop, which leaves only the statistics view and its drawing in
    // the timing.
    mainWindow().navigate(21);
    for (auto _ : state) {
        // The handler is called directly, so it runs in each round even though the option is
        // already chosen.
        ledgerPage().Option8_Click();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_StatisticsByItem)->Unit(benchmark::kMillisecond);

void BM_StatisticsByPerson(benchmark::State& state) {
    mainWindow().navigate(21);
    for (auto _ : state) {
        ledgerPage().Option9_Click();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_StatisticsByPerson)->Unit(benchmark::kMillisecond);

// Shared body of the five chart benchmarks: choice is a pointer to the ChartPage handler to time.
// The page is opened once, untimed, and the handler then runs on it in each round, followed by the
// drawing.
void chart(benchmark::State& state, void (ledger::ChartPage::*choice)()) {
    mainWindow().navigate(12);
    for (auto _ : state) {
        (chartPage().*choice)();
        QApplication::processEvents();
    }
}
void BM_ChartAccounts(benchmark::State& state) { chart(state, &ledger::ChartPage::Option10_Click); }
void BM_ChartIncomeByMonth(benchmark::State& state) { chart(state, &ledger::ChartPage::Option11_Click); }
void BM_ChartExpenseByMonth(benchmark::State& state) { chart(state, &ledger::ChartPage::Option12_Click); }
void BM_ChartIncomeByItem(benchmark::State& state) { chart(state, &ledger::ChartPage::Option13_Click); }
void BM_ChartExpenseByItem(benchmark::State& state) { chart(state, &ledger::ChartPage::Option15_Click); }
BENCHMARK(BM_ChartAccounts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartIncomeByMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartExpenseByMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartIncomeByItem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartExpenseByItem)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The clock is fixed inside the last month the generated records reach, so that this month's
    // statistics have data whenever the benchmark is run. Records with i % 120 = 119 fall in
    // 2020-12, which is 833 in each table; i = 119 itself is dated 2020-12-8.
    shell::setFixedNow(QDateTime(QDate(2020, 12, 15), QTime(9, 0)));
    return qhbench::runOverMainWindow(argc, argv, fillDatabase, [] {
        dialogs::installDialogHooks();
        ledger::registerLedgerPages();
    });
}
