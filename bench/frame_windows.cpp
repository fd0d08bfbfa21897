// The frame's two waits: start-up to the login window shown, and a login to the main window
// shown over a data.dll with 100k ledger records. The login uses the remembered login's
// mask, so no password hash is computed inside the timing.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/support/app_data.h"
#include "platform/fonts.h"
#include "platform/instance.h"
#include "platform/msgbox.h"
#include "shell/main_window.h"
#include "shell/login_window.h"
#include "shell/program_end.h"
#include "store/connection.h"
#include "store/password_hash.h"

namespace {

using qhbench::addRows;
using qhbench::makeAppData;

constexpr int kLedgerRecords = 100000;

// Income and expenses spread over two years, half of each table.
void makeDatabase(const QTemporaryDir& folder) {
    // Comes first, because addRows connects to the file that the store points at.
    makeAppData(folder.path().toStdString());
    // Computed once and stored in both the user table and the login record, so the remembered
    // login matches the user admin.
    const std::string hash = store::hashPassword("secret");
    addRows("yhb", 1, [&](int) { return std::vector<std::string>{"admin", hash, "1"}; });
    addRows("登陆用户记录表", 1, [&](int) { return std::vector<std::string>{"admin", hash}; });
    // 50000 records go into each of the two tables, with the same content.
    for (const char* table : {"srb", "zcb"})
        addRows(table, kLedgerRecords / 2, [](int i) {
            // Year and month both follow i: 0 gives 2025-1-1, 1 gives 2026-2-2 and 13 gives
            // 2026-2-14.
            const std::string date = std::to_string(2025 + i % 2) + "-" + std::to_string(1 + i % 12) + "-" +
                                     std::to_string(1 + i % 28);
            return std::vector<std::string>{std::to_string(i), date, "餐饮", "本人", std::to_string(i % 500) + ".5",
                                            "现金", "备注", std::to_string(i + 1)};
        });
}

void BM_StartupToLoginShown(benchmark::State& state) {
    for (auto _ : state) {
        shell::Form5 login;
        login.Form_Load();
        login.show();
        // Lets the window process its show and paint events while the clock still runs; without it
        // the time would end at the request to show.
        QApplication::processEvents();
        state.PauseTiming();
        login.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToLoginShown)->Unit(benchmark::kMillisecond);

void BM_LoginToMainWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that the window can be destroyed below while timing is paused.
        auto login = std::make_unique<shell::Form5>();
        login->Form_Load();
        login->show();
        // Finishes drawing the login window before the clock starts, so none of that work is
        // counted as login time.
        QApplication::processEvents();
        state.ResumeTiming();
        // Runs the login itself through the click handler; the main window is then reached through
        // login->mainWindow().
        login->Label1_Click();
        QApplication::processEvents();
        state.PauseTiming();
        if (!login->mainWindow() || !login->mainWindow()->isVisible()) state.SkipWithError("the login failed");
        // The main window is deleted here explicitly, ahead of the login window it is reached
        // through. After a failed login the pointer may be null, which delete accepts.
        delete login->mainWindow();
        login.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoginToMainWindowShown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    // The temporary folder's path is unique to this run, so the instance key is too.
    platform::setInstanceKey(folder.path());
    platform::installChineseFonts();
    // Lives until the end of main, so it covers message boxes from both benchmarks.
    platform::ScopedMsgResponder boxes;
    // An empty handler, so that closing a window during a benchmark does not end the process
    // through it.
    shell::setProgramEndHandler([] {});
    makeDatabase(folder);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closed before folder goes out of scope and deletes the directory with the data file in it.
    store::closeAllDatabases();
    return 0;
}
