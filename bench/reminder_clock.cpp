// The reminder clock over 100k schedule entries, ten of them today: its first look (today's
// entries read from the file) and a tick after it, which runs every second on the
// user-interface thread.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "bench/support/app_data.h"
#include "organizer/reminder_clock.h"
#include "platform/fonts.h"
#include "platform/media_player.h"
#include "platform/msgbox.h"
#include "shell/clock.h"
#include "shell/main_window.h"
#include "store/connection.h"

namespace {

constexpr int kEntries = 100000;
constexpr int kEveryTodays = kEntries / 10;  // one entry in 10000 is today's

shell::Form2* mainWindow = nullptr;
platform::MediaPlayer* player = nullptr;

// Entries over three years before today, every 10000th dated today; none due at 8:00.
void makeDatabase(const QTemporaryDir& folder) {
    qhbench::makeAppData(folder.path().toStdString());
    qhbench::addRows("rcb", kEntries, [](int i) {
        const QDate day = i % kEveryTodays == 0 ? shell::today() : shell::today().addDays(-1 - i % 1000);
        const std::string date = day.toString("yyyy-M-d").toStdString();
        return std::vector<std::string>{date, std::to_string(i % 7 + 1), date, std::to_string(i % 24) + " 5",
                                        "日程内容" + std::to_string(i), "音乐" + std::to_string(i % 5 + 1),
                                        std::to_string(i + 2)};
    });
}

std::unique_ptr<organizer::ReminderClock> newClock() {
    return std::make_unique<organizer::ReminderClock>(*mainWindow, mainWindow->frame("Frame17"), player);
}

void BM_FirstLook(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto clock = newClock();
        state.ResumeTiming();
        clock->Timer2_Timer();
        state.PauseTiming();
        if (clock->todayScheduleChecked() != 1) state.SkipWithError("today's entries were not found");
        clock.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstLook)->Unit(benchmark::kMillisecond);

void BM_TickAfterTheFirstLook(benchmark::State& state) {
    auto clock = newClock();
    clock->Timer2_Timer();
    for (auto _ : state) clock->Timer2_Timer();
    if (!mainWindow->Timer2()->isEnabled() && clock->todayScheduleChecked() != 1)
        state.SkipWithError("the clock stopped");
}
BENCHMARK(BM_TickAfterTheFirstLook)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    platform::installChineseFonts();
    platform::ScopedMsgResponder boxes;
    shell::setFixedNow(QDateTime(QDate(2020, 12, 15), QTime(8, 0)));
    makeDatabase(folder);
    {
        shell::Form2 form;
        platform::MediaPlayer mm1(nullptr, "MM1");
        mainWindow = &form;
        player = &mm1;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        mainWindow = nullptr;
        player = nullptr;
    }
    store::closeAllDatabases();
    return 0;
}
