// The diary's find mode over 10k entries: 查找日记 chosen, every record of rjb listed in the grid
// and shown.
#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/support/app_data.h"
#include "dialogs/input_dialogs.h"
#include "organizer/organizer_pages.h"
#include "platform/flexgrid.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "shell/main_window.h"
#include "store/connection.h"

namespace {

constexpr int kEntries = 10000;

shell::Form2* mainWindow = nullptr;

void BM_DiaryFindMode10k(benchmark::State& state) {
    mainWindow->navigate(8);
    auto* option5 = mainWindow->findChild<QAbstractButton*>(QStringLiteral("Option5"));
    auto* option6 = mainWindow->findChild<QAbstractButton*>(QStringLiteral("Option6"));
    for (auto _ : state) {
        option5->click();
        QApplication::processEvents();
        state.PauseTiming();
        option6->click();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    option5->click();
    if (mainWindow->findChild<platform::FlexGrid*>(QStringLiteral("ms8"))->rows() != kEntries + 1)
        state.SkipWithError("the grid did not list every entry");
}
BENCHMARK(BM_DiaryFindMode10k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    platform::installChineseFonts();
    platform::ScopedMsgResponder boxes;
    qhbench::makeAppData(folder.path().toStdString());
    qhbench::addRows("rjb", kEntries, [](int i) {
        const std::string date = std::to_string(2001 + i / 365 % 25) + "-" + std::to_string(1 + i % 12) + "-" +
                                 std::to_string(1 + i % 28);
        return std::vector<std::string>{date, "第" + std::to_string(i + 1) + "篇日记：今天的事"};
    });
    dialogs::installDialogHooks();
    organizer::registerOrganizerPages();
    {
        shell::Form2 form;
        form.show();
        mainWindow = &form;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        mainWindow = nullptr;
    }
    store::closeAllDatabases();
    return 0;
}
