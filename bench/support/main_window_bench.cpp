/*
 * Runs a benchmark program in a fixed order: Qt, fonts and message boxes, then data, wiring and
 * the window, which benchmarks reach through a pointer that is set only during the run.
 */
#include "bench/support/main_window_bench.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/support/app_data.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "shell/main_window.h"
#include "store/connection.h"

namespace qhbench {

namespace {
shell::Form2* shown = nullptr;
}

int runOverMainWindow(int argc, char** argv, const std::function<void()>& fill, const std::function<void()>& wire) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    platform::installChineseFonts();
    platform::ScopedMsgResponder boxes;
    makeAppData(folder.path().toStdString());
    fill();
    wire();
    {
        shell::Form2 form;
        form.show();
        shown = &form;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        shown = nullptr;
    }
    // The window is gone by now and the temporary folder is deleted on return, so the databases
    // close in between.
    store::closeAllDatabases();
    return 0;
}

shell::Form2& mainWindow() { return *shown; }

}  // namespace qhbench
