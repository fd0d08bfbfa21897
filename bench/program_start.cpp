// Whole-process start of the real program, from its start to its login window drawn on a
// virtual X screen (no window manager), over a data.dll with one user.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/program_run.h"
#include "bench/support/x_display.h"

namespace {

std::unique_ptr<qhbench::XDisplay> display;
std::unique_ptr<qhbench::ProgramFolder> folder;

void BM_StartToLoginWindow(benchmark::State& state) {
    for (auto _ : state) {
        qhbench::RunningProgram program(*folder, *display);
        if (!display->waitForWindow("晴禾理财小助手登陆", 10000)) state.SkipWithError("no login window within 10 s");
        state.PauseTiming();
        program.stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToLoginWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    display = std::make_unique<qhbench::XDisplay>();
    folder = std::make_unique<qhbench::ProgramFolder>();
    folder->releaseData();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    folder.reset();
    display.reset();
    return 0;
}
