#pragma once
// jettool's command table. Each command lives in its own file and registers itself:
//   JETTOOL_COMMAND(tables, "tables", "FILE", runTables)
// main.cpp never changes when a command is added.
#include <string>
#include <string_view>
#include <vector>

namespace jettool {

struct Command {
    std::string_view name;
    std::string_view usage;  // the arguments, e.g. "FILE TABLE"
    int (*run)(const std::vector<std::string>& args);  // args after the command name
};

bool registerCommand(const Command& command);
const std::vector<Command>& commands();

// Prints "usage: jettool NAME USAGE" to standard error and returns the usage exit code.
int usageError(const Command& command);
int usageError(std::string_view name);

}  // namespace jettool

#define JETTOOL_COMMAND(id, name, usage, fn) \
    namespace { \
    const bool id##_registered = ::jettool::registerCommand({name, usage, fn}); \
    }
