// jettool query FILE SQL [VALUE...]: runs one SELECT text of the program's subset, the VALUEs
// bound to its ? marks in order, and prints the result as jettool export prints a table.
#include <cstdio>
#include <stdexcept>

#include "store/jet/csv.h"
#include "store/jet/database.h"
#include "store/jet/value_text.h"
#include "store/sql/execute.h"
#include "tools/jettool/command.h"

namespace {

int runQuery(const std::vector<std::string>& args) {
    if (args.size() < 2) return jettool::usageError("query");
    auto db = jet::Database::open(args[0], jet::Database::Mode::ReadOnly);
    // Values are bound as text; a comparison with a date or number field reads them as one.
    const std::vector<jet::Value> values(args.begin() + 2, args.end());
    const auto result = store::sql::execute(*db, store::sql::parse(args[1]), values);
    std::string out;
    for (size_t i = 0; i < result.fields.size(); ++i) {
        if (i) out += ',';
        jet::csv::appendCell(out, result.fields[i].name);
    }
    out += '\n';
    const size_t width = result.fields.size();
    for (size_t row = 0; row < result.rows; ++row) {
        for (size_t i = 0; i < width; ++i) {
            const jet::Value& value = result.cells[row * width + i];
            if (i) out += ',';
            if (const std::string* text = value.get<std::string>()) jet::csv::appendQuoted(out, *text);
            else out += jet::formatValue(value);
        }
        out += '\n';
    }
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) throw std::runtime_error("cannot write the output");
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

JETTOOL_COMMAND(query, "query", "FILE SQL [VALUE...]", runQuery)
