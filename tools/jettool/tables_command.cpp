// jettool tables FILE: user table names, one a line, in catalog order.
#include <iostream>

#include "store/jet/database.h"
#include "tools/jettool/command.h"

namespace {

int runTables(const std::vector<std::string>& args) {
    if (args.size() != 1) return jettool::usageError("tables");
    auto db = jet::Database::open(args[0], jet::Database::Mode::ReadOnly);
    for (const std::string& name : db->tableNames()) std::cout << name << "\n";
    return 0;
}

}  // namespace

JETTOOL_COMMAND(tables, "tables", "FILE", runTables)
