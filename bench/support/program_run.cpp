/*
 * Prepares a throwaway folder with the program and its data, runs the program there as a child
 * process, and reads its memory and processor use from /proc. A ProgramFolder should outlive the
 * RunningProgram started from it, since its destructor deletes the files. The child's pid links
 * the rest: the measurements read by it, and stop() clears it.
 */
#include "bench/support/program_run.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "bench/support/app_data.h"
#include "bench/support/x_display.h"
#include "store/connection.h"
#include "store/password_hash.h"

#ifndef QH_PROGRAM
#error "QH_PROGRAM comes from the build (bench/CMakeLists.txt)"
#endif

namespace qhbench {

namespace {

// Processor time the process has used so far, in clock ticks (user + system, all threads).
long long cpuTicks(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name stands in parentheses and may itself hold spaces or ')', so only the last
    // ')' ends it. Field 3 starts two characters further on, hence i = 3 below; fields 14 and 15
    // are user and system ticks.
    const size_t end = text.rfind(')');
    if (end == std::string::npos) return -1;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoll(field);
        if (i == 15) stime = std::stoll(field);
    }
    return utime + stime;
}

}  // namespace

ProgramFolder::ProgramFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qh-program-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    path_ = pattern;
    std::filesystem::copy_file(QH_PROGRAM, program());
    makeAppData(path_.string());
    // One hash serves both rows, so the remembered login matches the user's record.
    const std::string hash = store::hashPassword("secret");
    addRows("yhb", 1, [&](int) { return std::vector<std::string>{"admin", hash, "1"}; });
    addRows("登陆用户记录表", 1, [&](int) { return std::vector<std::string>{"admin", hash}; });
}

ProgramFolder::~ProgramFolder() {
    // The store lets go of data.dll before its folder is deleted. The error_code overload keeps a
    // failed delete from throwing out of the destructor.
    releaseData();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void ProgramFolder::releaseData() { store::closeAllDatabases(); }

RunningProgram::RunningProgram(const ProgramFolder& folder, const XDisplay& display) {
    const std::string program = folder.program().string();
    const std::string folderPath = folder.path().string();
    pid_ = fork();
    if (pid_ == 0) {
        if (chdir(folderPath.c_str()) != 0) _exit(126);
        setenv("DISPLAY", display.name().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit ends the child without running exit handlers or
        // flushing buffers copied from the parent.
        _exit(127);
    }
    if (pid_ < 0) throw std::runtime_error("cannot start " + program);
}

RunningProgram::~RunningProgram() { stop(); }

void RunningProgram::stop() {
    // kill() with 0 would signal the whole process group, and with -1 every process it may, so a
    // cleared pid must end here. The destructor can thus follow an explicit stop().
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

Memory RunningProgram::memory() const {
    Memory memory;
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string key;
    double kilobytes = 0;
    while (status >> key) {
        if (key == "VmRSS:" || key == "RssAnon:" || key == "RssFile:") {
            status >> kilobytes;
            const double megabytes = kilobytes / 1024.0;
            if (key == "VmRSS:") memory.rss = megabytes;
            if (key == "RssAnon:") memory.anon = megabytes;
            if (key == "RssFile:") memory.file = megabytes;
        }
        // Drops the rest of the line, so that the next word read is a key again.
        status.ignore(1 << 20, '\n');
    }
    std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
    for (std::string line; std::getline(maps, line) && !memory.webEngine;)
        memory.webEngine = line.find("libQt6WebEngineCore") != std::string::npos;
    return memory;
}

// Samples about every 50 ms, and a change restarts the quiet period: with quietMs 500 it returns
// roughly half a second after the last change seen. Reaching timeoutMs returns the same way, with
// no sign to the caller.
void RunningProgram::waitUntilIdle(int quietMs, int timeoutMs) const {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
    long long last = cpuTicks(pid_);
    auto quietSince = steady_clock::now();
    while (steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(50));
        const long long now = cpuTicks(pid_);
        if (now != last) {
            last = now;
            quietSince = steady_clock::now();
        } else if (steady_clock::now() - quietSince >= milliseconds(quietMs)) {
            return;
        }
    }
}

}  // namespace qhbench
