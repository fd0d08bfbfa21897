// The real program's memory (/proc/PID/status) at three moments: after login over an empty
// data.dll, after login over 100k expense records, and with the expense page shown over them.
// Each run starts the program on a virtual X screen, logs in with the remembered login and
// waits until the program is idle. Counters in MB: rss, anon (private, RssAnon), file (RssFile);
// web_engine is 1 when the web engine's library is in the program's memory.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/app_data.h"
#include "bench/support/program_run.h"
#include "bench/support/x_display.h"

namespace {

using qhbench::Memory;
using qhbench::ProgramFolder;
using qhbench::RunningProgram;

constexpr int kExpenseRecords = 100000;
std::unique_ptr<qhbench::XDisplay> display;

void report(benchmark::State& state, const Memory& memory) {
    state.counters["rss"] = memory.rss;
    state.counters["anon"] = memory.anon;
    state.counters["file"] = memory.file;
    state.counters["web_engine"] = memory.webEngine ? 1 : 0;
}

// Clicks at a point given in twips from the window's top left corner (96 dpi: 15 twips a pixel).
void clickTwips(uint32_t window, int left, int top) {
    qhbench::xdotool(*display, "mousemove --window " + std::to_string(window) + " " + std::to_string(left / 15) + " " +
                                   std::to_string(top / 15) + " click 1");
}

// Waits for the login window, clicks 登录 and waits for the main window; its id, or 0.
uint32_t logIn(const RunningProgram& program) {
    const uint32_t login = display->waitForWindow("晴禾理财小助手登陆", 10000);
    if (!login) return 0;
    program.waitUntilIdle();
    clickTwips(login, 3600 + 1335 / 2, 3420 + 375 / 2);  // Label1 (登录)
    const uint32_t main = display->waitForWindow("晴禾理财小助手", 20000);
    if (main) program.waitUntilIdle();
    return main;
}

void BM_AfterLoginEmptyFile(benchmark::State& state) {
    ProgramFolder folder;
    folder.releaseData();
    for (auto _ : state) {
        RunningProgram program(folder, *display);
        if (!logIn(program)) state.SkipWithError("the login did not reach the main window");
        report(state, program.memory());
    }
}
BENCHMARK(BM_AfterLoginEmptyFile)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ExpensePageOver100k(benchmark::State& state) {
    ProgramFolder folder;
    qhbench::addRows("zcb", kExpenseRecords, qhbench::tenYearLedgerRecord);
    folder.releaseData();
    for (auto _ : state) {
        RunningProgram program(folder, *display);
        const uint32_t main = logIn(program);
        if (!main) state.SkipWithError("the login did not reach the main window");
        const Memory afterLogin = program.memory();
        clickTwips(main, 2160 + 975 / 2, 1080 + 375 / 2);  // Label2(1), 支出
        program.waitUntilIdle();
        const Memory shown = program.memory();
        report(state, shown);
        state.counters["login_rss"] = afterLogin.rss;
        state.counters["login_anon"] = afterLogin.anon;
        state.counters["login_file"] = afterLogin.file;
    }
}
BENCHMARK(BM_ExpensePageOver100k)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    display = std::make_unique<qhbench::XDisplay>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    display.reset();
    return 0;
}
