#pragma once
// What a benchmark program over the main window shares: Qt offscreen with the Chinese fonts,
// message boxes answered, a fresh data.dll in a temporary application folder, and one main
// window shown over it while the benchmarks run.
#include <functional>

namespace shell {
class Form2;
}

namespace qhbench {

// Makes the application folder and its data.dll, lets `fill` add the records, lets `wire`
// make the pages and dialogs known, then shows a main window and runs the benchmarks the
// command line asks for. Returns the program's exit status.
int runOverMainWindow(int argc, char** argv, const std::function<void()>& fill, const std::function<void()>& wire);

// The main window, while the benchmarks run.
shell::Form2& mainWindow();

}  // namespace qhbench
