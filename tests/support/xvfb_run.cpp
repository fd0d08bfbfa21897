/*
 * Starts this same test binary again through the shell with a gtest filter, and hands back its
 * merged output and exit status.
 */
#include "support/xvfb_run.h"

#include <filesystem>

#include "support/temp_dir.h"

namespace qhtest {

namespace {
bool installed(const std::string& tool) {
    int status = 0;
    runCommand("command -v " + shellQuote(tool) + " >/dev/null 2>&1", &status);
    return status == 0;
}
}  // namespace

bool canRunUnderXvfb(const std::string& tool) {
    for (const char* needed : {"xvfb-run", "Xvfb", "xauth"})
        if (!installed(needed)) return false;
    return tool.empty() || installed(tool);
}

namespace {
// Resolved in this process, because inside the child shell /proc/self would mean the shell itself.
std::string selfProgram() { return std::filesystem::read_symlink("/proc/self/exe").string(); }
}  // namespace

ChildRun runSelf(const std::string& filter, const std::string& environment) {
    ChildRun run;
    // `environment` stays unquoted so that the shell reads it as assignments; the filter is quoted
    // so that a * in it is not expanded.
    run.output = runCommand(environment + " QT_QPA_PLATFORM=offscreen " + shellQuote(selfProgram()) +
                                " --gtest_filter=" + shellQuote(filter) + " 2>&1",
                            &run.status);
    return run;
}

ChildRun runSelfUnderXvfb(const std::string& filter, const std::string& marker, const std::string& setUp,
                          const std::string& value) {
    // The test's status is saved in rc before the helper is killed, since the kill would overwrite
    // $?. Clearing helper first keeps an inherited value from being killed.
    const std::string script = "helper=; " + setUp + " " + marker + "=" + shellQuote(value) +
                               " QT_QPA_PLATFORM=xcb " + shellQuote(selfProgram()) +
                               " --gtest_filter=" + shellQuote(filter) +
                               "; rc=$?; [ -n \"$helper\" ] && kill $helper 2>/dev/null; exit $rc";
    ChildRun run;
    // Quoting the whole script again carries its inner quotes and $ signs intact to the inner sh.
    run.output = runCommand("xvfb-run -a -s '-screen 0 1280x1024x24' sh -c " + shellQuote(script) + " 2>&1",
                            &run.status);
    return run;
}

}  // namespace qhtest
