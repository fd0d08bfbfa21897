#pragma once
// The real program as a user starts it: the built executable copied into an application
// folder of its own (its data.dll beside it), started on an X display, and what the kernel
// says of its memory.
#include <filesystem>
#include <string>

namespace qhbench {

class XDisplay;

// A temporary application folder holding a copy of the built program and a data.dll with the
// login user admin (password "secret") remembered, so that a click on 登录 logs in. While it
// lives, the store's application folder points at it (fill it with addRows, then call
// releaseData() before starting the program).
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path program() const { return path_ / "qinghe"; }
    // Closes the benchmark's own handle on data.dll.
    void releaseData();

private:
    std::filesystem::path path_;
};

// The memory of a running process, from /proc/PID/status, in megabytes.
struct Memory {
    double rss = 0;
    double anon = 0;  // RssAnon: private memory
    double file = 0;  // RssFile: mapped files
    bool webEngine = false;  // the web engine's core library is mapped
};

class RunningProgram {
public:
    // Starts the folder's program on `display` (platform xcb).
    RunningProgram(const ProgramFolder& folder, const XDisplay& display);
    ~RunningProgram();  // kills it if it still runs
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    int pid() const { return pid_; }
    Memory memory() const;
    // Waits until the process has used no processor time for `quietMs` (at most `timeoutMs`).
    void waitUntilIdle(int quietMs = 500, int timeoutMs = 20000) const;
    // Kills the process and reaps it.
    void stop();

private:
    int pid_ = -1;
};

}  // namespace qhbench
