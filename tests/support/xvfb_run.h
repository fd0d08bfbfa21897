#pragma once
// Runs one test of this test program again in a child process: under a virtual X server
// (xvfb-run, platform xcb), for what the offscreen platform cannot show (a system tray, for
// one), or in an environment of its own.
#include <string>

namespace qhtest {

// True when xvfb-run, Xvfb and xauth are installed, and `tool` too when given.
bool canRunUnderXvfb(const std::string& tool = {});

// Runs `filter` of this program under xvfb-run with `marker`=`value` in its environment,
// after the shell text `setUp` (which may start a helper and put its process id into $helper,
// to be killed afterwards). The child's output and exit status come back.
struct ChildRun {
    int status = -1;
    std::string output;
    bool passed() const { return status == 0 && output.find("[  PASSED  ] 1 test") != std::string::npos; }
};
// A setUp that starts a tray host (trayer) docked in a small strip.
inline constexpr const char* kTrayHostSetUp =
    "trayer --SetDockType true --expand false --widthtype pixel --width 64 --heighttype pixel --height 24 & "
    "helper=$!; sleep 1;";

// A setUp that starts a window manager (openbox), which gives the keyboard to the windows
// it activates as a desktop's does.
inline constexpr const char* kWindowManagerSetUp = "openbox & helper=$!; sleep 1;";

// Runs `filter` of this program again, on the offscreen platform, with the shell assignments
// `environment` ("A=1 B=2") in front of it, so that it starts afresh in what they set.
ChildRun runSelf(const std::string& filter, const std::string& environment);

ChildRun runSelfUnderXvfb(const std::string& filter, const std::string& marker, const std::string& setUp = {},
                          const std::string& value = "1");

}  // namespace qhtest
