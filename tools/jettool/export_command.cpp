// jettool export FILE TABLE: the table as CSV on standard output, rows in scan order.
#include <cstdio>

#include "store/jet/database.h"
#include "store/jet/value_text.h"
#include "tools/jettool/command.h"
#include "store/jet/csv.h"

namespace {

// Gathers the CSV in one string and writes it out in pieces, so a large table is not held in
// memory whole. The file is opened read-only.
int runExport(const std::vector<std::string>& args) {
    if (args.size() != 2) return jettool::usageError("export");
    auto db = jet::Database::open(args[0], jet::Database::Mode::ReadOnly);
    jet::Table& table = db->table(args[1]);
    const auto& columns = table.columns();
    std::string out;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i) out += ',';
        jet::csv::appendCell(out, columns[i].name);
    }
    out += '\n';
    auto flush = [&] {
        if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) throw std::runtime_error("cannot write the output");
        out.clear();
    };
    table.scan({}, [&](jet::RowId, std::span<const jet::Value> values) {
        for (size_t i = 0; i < values.size(); ++i) {
            if (i) out += ',';
            // Text is quoted even when empty, because append reads an unquoted empty field as Null
            // and a quoted one as empty text.
            if (const std::string* text = values[i].get<std::string>()) jet::csv::appendQuoted(out, *text);
            else out += jet::formatValue(values[i]);
        }
        out += '\n';
        // Checked after whole rows, so a piece may pass 65536 bytes by part of a row.
        if (out.size() > (1 << 16)) flush();
        return true;
    });
    // Writes the remainder, which for an empty table is just the header line.
    flush();
    // fwrite may leave bytes in stdio's buffer, so a full disk may show only here.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

JETTOOL_COMMAND(export, "export", "FILE TABLE", runExport)
