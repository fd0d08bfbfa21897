// The reminder clock over 100k schedule entries, ten of them today: its first look (today's
// entries read from the file) and a tick after it, which runs every second on the
// user-interface thread.
#include <benchmark/benchmark.h>
#include <memory>

#include "bench/support/app_data.h"
#include "bench/support/main_window_bench.h"
#include "organizer/reminder_clock.h"
#include "platform/media_player.h"
#include "shell/clock.h"
#include "shell/main_window.h"
#include "store/data_control.h"
#include "store/paths.h"

namespace {

constexpr int kEntries = 100000;
constexpr int kEveryTodays = kEntries / 10;  // one entry in 10000 is today's


// Entries over three years before today, every 10000th dated today; none due at 8:00.
void fillDatabase() {
    qhbench::addRows("rcb", kEntries, [](int i) {
        const QDate day = i % kEveryTodays == 0 ? shell::today() : shell::today().addDays(-1 - i % 1000);
        const std::string date = day.toString("yyyy-M-d").toStdString();
        return std::vector<std::string>{date, std::to_string(i % 7 + 1), date, std::to_string(i % 24) + " 5",
                                        "日程内容" + std::to_string(i), "音乐" + std::to_string(i % 5 + 1),
                                        std::to_string(i + 2)};
    });
}

// A clock of its own on the main window; no entry is due, so the player is never asked.
std::unique_ptr<organizer::ReminderClock> newClock() {
    static platform::MediaPlayer player(nullptr, QStringLiteral("MM1"));
    auto& form = qhbench::mainWindow();
    return std::make_unique<organizer::ReminderClock>(form, form.frame(QStringLiteral("Frame17")), &player);
}

void BM_FirstLook(benchmark::State& state) {
    store::DataControl table;
    table.setConnectionString(store::connectionString());
    table.setRecordSource("rcb");
    table.refresh();
    if (table.recordset().recordCount() != size_t(kEntries)) state.SkipWithError("rcb does not hold every entry");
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
    if (!qhbench::mainWindow().Timer2()->isEnabled() && clock->todayScheduleChecked() != 1)
        state.SkipWithError("the clock stopped");
}
BENCHMARK(BM_TickAfterTheFirstLook)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    shell::setFixedNow(QDateTime(QDate(2020, 12, 15), QTime(8, 0)));
    return qhbench::runOverMainWindow(argc, argv, fillDatabase, [] {});
}
