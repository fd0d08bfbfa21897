/*
 * Runs the installed handler in place of the default, which leaves Qt's event loop with exit code
 * 0.
 */
#include "shell/program_end.h"

#include <QCoreApplication>

namespace shell {

namespace {
std::function<void()>& handler() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void EndProgram() {
    if (handler()) {
        handler()();
        return;
    }
    QCoreApplication::exit(0);
}

void setProgramEndHandler(std::function<void()> h) { handler() = std::move(h); }

}  // namespace shell
