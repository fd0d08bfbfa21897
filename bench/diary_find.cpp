// The diary's find mode over 10k entries: 查找日记 chosen, every record of rjb listed in the grid
// and shown.
#include <QAbstractButton>
#include <QApplication>
#include <benchmark/benchmark.h>

#include "bench/support/app_data.h"
#include "bench/support/main_window_bench.h"
#include "dialogs/input_dialogs.h"
#include "organizer/organizer_pages.h"
#include "platform/flexgrid.h"
#include "shell/main_window.h"

namespace {

// Shared by the fill and the row check, so the two stay in step when the size is changed.
constexpr int kEntries = 10000;

void BM_DiaryFindMode10k(benchmark::State& state) {
    // Opening the page and looking up the two buttons is done once, outside the timing.
    qhbench::mainWindow().navigate(8);
    auto* option5 = qhbench::mainWindow().findChild<QAbstractButton*>(QStringLiteral("Option5"));
    auto* option6 = qhbench::mainWindow().findChild<QAbstractButton*>(QStringLiteral("Option6"));
    for (auto _ : state) {
        option5->click();
        QApplication::processEvents();
        state.PauseTiming();
        // Chooses the other option with the clock stopped, so that the next click on option5 is a
        // real change of mode and not a click on the option already chosen.
        option6->click();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // The loop ends with option6 chosen, so find mode is entered once more, untimed, before its
    // grid is counted.
    option5->click();
    // One row above the entry count, for the header.
    if (qhbench::mainWindow().findChild<platform::FlexGrid*>(QStringLiteral("ms8"))->rows() != kEntries + 1)
        state.SkipWithError("the grid did not list every entry");
}
BENCHMARK(BM_DiaryFindMode10k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return qhbench::runOverMainWindow(
        argc, argv,
        [] {
            qhbench::addRows("rjb", kEntries, [](int i) {
                // The year moves on after 365 entries and wraps after 25 years: i = 9999 gives 27
                // % 25 = 2, so 2003-4-4. Dates repeat, as with i = 0 and i = 84, both 2001-1-1.
                const std::string date = std::to_string(2001 + i / 365 % 25) + "-" + std::to_string(1 + i % 12) + "-" +
                                         std::to_string(1 + i % 28);
                return std::vector<std::string>{date, "第" + std::to_string(i + 1) + "篇日记：今天的事"};
            });
        },
        [] {
            dialogs::installDialogHooks();
            organizer::registerOrganizerPages();
        });
}
