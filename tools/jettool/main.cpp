// jettool: a small command-line tool over the Jet engine, for developers, tests and benchmarks.
#include <cstdio>
#include <exception>
#include <iostream>

#include "store/jet/error.h"
#include "tools/jettool/command.h"

namespace jettool {

// The list is made on first use, because commands register during static initialization, when the
// order between source files is not fixed. A plain global might not be constructed yet.
static std::vector<Command>& table() {
    static std::vector<Command> all;
    return all;
}

// The result exists so that JETTOOL_COMMAND can call this from the initializer of a constant.
bool registerCommand(const Command& command) {
    table().push_back(command);
    return true;
}

const std::vector<Command>& commands() { return table(); }

int usageError(const Command& command) {
    std::cerr << "usage: jettool " << command.name << " " << command.usage << "\n";
    return 2;
}

// Looks up the usage text by name, so a command need not hold its own Command; an unregistered
// name prints nothing but still gives 2.
int usageError(std::string_view name) {
    for (const Command& c : commands())
        if (c.name == name) return usageError(c);
    return 2;
}

}  // namespace jettool

// Exit codes: 2 for wrong usage or an unknown command, 1 for an exception, otherwise what the
// command returned.
int main(int argc, char** argv) {
    using namespace jettool;
    if (argc < 2) {
        std::cerr << "usage: jettool COMMAND ARGS...\ncommands:\n";
        for (const Command& c : commands()) std::cerr << "  " << c.name << " " << c.usage << "\n";
        return 2;
    }
    std::string_view name = argv[1];
    for (const Command& c : commands()) {
        if (c.name != name) continue;
        try {
            // Program and command names are dropped: "jettool export F T" passes {F, T}.
            return c.run(std::vector<std::string>(argv + 2, argv + argc));
        } catch (const jet::Error& e) {
            std::cerr << "jettool " << name << ": " << e.what() << "\n";
            return 1;
        } catch (const std::exception& e) {
            std::cerr << "jettool " << name << ": " << e.what() << "\n";
            return 1;
        }
    }
    std::cerr << "jettool: unknown command \"" << name << "\"\n";
    return 2;
}
