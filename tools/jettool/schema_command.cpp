// jettool schema FILE TABLE: one column a line: position, name, type, declared length.
#include <iostream>

#include "store/jet/database.h"
#include "tools/jettool/command.h"

namespace {

int runSchema(const std::vector<std::string>& args) {
    if (args.size() != 2) return jettool::usageError("schema");
    auto db = jet::Database::open(args[0], jet::Database::Mode::ReadOnly);
    const auto& columns = db->table(args[1]).columns();
    for (size_t i = 0; i < columns.size(); ++i)
        std::cout << i << "\t" << columns[i].name << "\t" << jet::typeName(columns[i].type) << "\t"
                  << columns[i].length << "\n";
    return 0;
}

}  // namespace

JETTOOL_COMMAND(schema, "schema", "FILE TABLE", runSchema)
