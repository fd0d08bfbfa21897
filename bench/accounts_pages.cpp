// The borrow/lend, savings accounts and budget pages: opening each over 100k records (the
// grid filled and shown, the borrow/lend totals line summed), and saving 10k grid rows on
// each (every cell converted and checked, the table rewritten, the atomic batch committed).
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "accounts/accounts_pages.h"
#include "accounts/borrow_lend_page.h"
#include "accounts/budget_page.h"
#include "accounts/savings_page.h"
#include "bench/support/app_data.h"
#include "dialogs/input_dialogs.h"
#include "platform/flexgrid.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "shell/main_window.h"
#include "store/connection.h"

namespace {

// Keeping the day within 1 to 28 makes each date valid in whatever month it falls: i = 30 gives
// 2011-7-3.
std::string day(int i) { return std::to_string(2011 + i % 10) + "-" + std::to_string(1 + i % 12) + "-" + std::to_string(1 + i % 28); }

// A data.dll whose jrb, jcb, zhb and ysb hold `records` records each, and the main window
// over it.
class Folder {
public:
    // The order matters: makeAppData creates the file and points the store at it, addRows then
    // connects through the store, and the window is built last, over tables that are already full.
    explicit Folder(int records) {
        qhbench::makeAppData(dir_.path().toStdString());
        for (const char* table : {"jrb", "jcb"})
            qhbench::addRows(table, records, [](int i) {
                // Amounts run from 100.5 to 999.5 and repeat after 900 records: i = 905 gives
                // 105.5.
                const std::string amount = std::to_string(i % 900 + 100) + ".5";
                return std::vector<std::string>{"现金", day(i), amount, "100", amount, "本人", "李四", "备注",
                                                std::to_string(i + 1)};
            });
        qhbench::addRows("zhb", records, [](int i) {
            return std::vector<std::string>{"账户" + std::to_string(i), "1000", "200", "50", "0", "0", "0", "0", "1150",
                                            "", std::to_string(i + 1)};
        });
        qhbench::addRows("ysb", records, [](int i) {
            return std::vector<std::string>{day(i), "餐饮", std::to_string(i % 2000) + ".5", "", std::to_string(i + 1)};
        });
        main = std::make_unique<shell::Form2>();
        main->show();
    }
    // The window is destroyed while its databases are still open, then they are closed. dir_ is a
    // member, so it removes the folder only after this body has run.
    ~Folder() {
        main.reset();
        store::closeAllDatabases();
    }
    template <class Page>
    Page& page(const char* frame) {
        // The cast result is dereferenced unchecked, so the frame name must belong to a page of
        // type Page.
        return *dynamic_cast<Page*>(main->page(QString::fromLatin1(frame)));
    }

    std::unique_ptr<shell::Form2> main;

private:
    QTemporaryDir dir_;
};

// Building the folder and its 100k records happens before the loop and stays out of the timing.
void open(benchmark::State& state, int16_t code, const char* grid) {
    Folder folder(100000);
    for (auto _ : state) {
        folder.main->navigate(code);
        // Handles the events the navigation queued, so that showing and painting the grid count as
        // part of opening it.
        QApplication::processEvents();
    }
    // 100000 records plus the header row. The check comes once, after the loop, and turns a
    // partial load into an error instead of a fast result.
    if (folder.main->findChild<platform::FlexGrid*>(QString::fromLatin1(grid))->rows() != 100001)
        state.SkipWithError("the grid did not load every record");
}
void BM_OpenLentPage100k(benchmark::State& state) { open(state, 1, "ms1"); }
void BM_OpenSavingsPage100k(benchmark::State& state) { open(state, 6, "ms7"); }
void BM_OpenBudgetPage100k(benchmark::State& state) { open(state, 5, "ms6"); }
// With a fixed iteration count the library has no need to call the function repeatedly to find
// one, which would build the 100k-record folder again for each trial.
BENCHMARK(BM_OpenLentPage100k)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenSavingsPage100k)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenBudgetPage100k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenBorrowedPageFromTheIcon100k(benchmark::State& state) {
    Folder folder(100000);
    for (auto _ : state) {
        // Calls the icon's click handler directly instead of navigating by code, on the same
        // Frame6 page that the lent benchmarks use.
        folder.page<accounts::BorrowLendPage>("Frame6").Image1_Click();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OpenBorrowedPageFromTheIcon100k)->Unit(benchmark::kMillisecond)->Iterations(5);

template <class Page>
void save(benchmark::State& state, int16_t code, const char* frame) {
    // The grid is filled once by the navigation below; the timed part is the save alone.
    Folder folder(10000);
    folder.main->navigate(code);
    // Must be in place before the first save, so that the message box a save ends with is answered
    // and recorded here and does not wait for a user.
    platform::ScopedMsgResponder boxes;
    // The grid is not edited between rounds, so each round writes the same 10k rows.
    for (auto _ : state) folder.page<Page>(frame).gridPage().RewriteTableFromGrid();
    // The count is tested first because last() needs a recorded box. Only the final save's message
    // is compared.
    if (boxes.count() == 0 || boxes.last().text != "保存成功") state.SkipWithError("the save failed");
}
void BM_SaveLentPage10k(benchmark::State& state) { save<accounts::BorrowLendPage>(state, 1, "Frame6"); }
void BM_SaveSavingsPage10k(benchmark::State& state) { save<accounts::SavingsPage>(state, 6, "frame9"); }
void BM_SaveBudgetPage10k(benchmark::State& state) { save<accounts::BudgetPage>(state, 5, "Frame8"); }
BENCHMARK(BM_SaveLentPage10k)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SaveSavingsPage10k)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SaveBudgetPage10k)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication is constructed, since Qt chooses its platform plugin there. A value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installChineseFonts();
    dialogs::installDialogHooks();
    // Registered before the benchmarks run, and so before a Folder builds its main window.
    accounts::registerAccountsPages();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
