// jettool create FILE: a new empty database with every table of the program.
#include "store/jet/database.h"
#include "store/schema.h"
#include "tools/jettool/command.h"

namespace {

int runCreate(const std::vector<std::string>& args) {
    if (args.size() != 1) return jettool::usageError("create");
    jet::Database::create(args[0], store::schemaTables());
    return 0;
}

}  // namespace

JETTOOL_COMMAND(create, "create", "FILE", runCreate)
