// jettool append FILE TABLE: adds the CSV rows on standard input (header line first), all in
// one atomic batch: either every row is added or none.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "store/jet/database.h"
#include "store/jet/text_codec.h"
#include "store/jet/value_text.h"
#include "tools/jettool/command.h"
#include "store/jet/csv.h"

namespace {

// Text that is not UTF-8 would be stored as replacement characters: refused instead.
void requireUtf8(const std::vector<jet::csv::CsvField>& fields, size_t line) {
    for (size_t k = 0; k < fields.size(); ++k) {
        const size_t at = jet::text::invalidUtf8At(fields[k].text);
        if (at == std::string::npos) continue;
        char byte[8];
        // Through uint8_t first, because a signed char such as 0xE9 would otherwise widen to
        // 0xFFFFFFE9.
        std::snprintf(byte, sizeof byte, "0x%02X", unsigned(uint8_t(fields[k].text[at])));
        throw jet::Error(jet::Error::Kind::Conversion, "line " + std::to_string(line) + ", field " + std::to_string(k + 1) +
                                                           ": byte " + byte + " is not UTF-8 text");
    }
}

// The header decides which column each field fills; the rows are then parsed and inserted one by
// one as they are read, within a single batch.
int runAppend(const std::vector<std::string>& args) {
    if (args.size() != 2) return jettool::usageError("append");
    auto db = jet::Database::open(args[0]);
    jet::Table& table = db->table(args[1]);
    const auto& columns = table.columns();
    jet::csv::CsvReader reader(std::cin);
    std::vector<jet::csv::CsvField> fields;
    if (!reader.next(fields)) throw std::runtime_error("no header line on standard input");
    requireUtf8(fields, reader.line());
    // positions[k] is the table column for CSV field k: with table columns A, B, C and the header
    // C,A it holds 2, 0.
    std::vector<size_t> positions;
    for (const auto& f : fields) {
        auto at = table.columnIndex(f.text);
        if (!at) throw jet::Error(jet::Error::Kind::NotFound, "table \"" + table.name() + "\" has no column \"" + f.text + "\"");
        if (std::find(positions.begin(), positions.end(), *at) != positions.end())
            throw jet::Error(jet::Error::Kind::Conversion, "line " + std::to_string(reader.line()) + ": the header names column \"" +
                                                               columns[*at].name + "\" twice");
        positions.push_back(*at);
    }
    // The header is checked before the batch opens, so a bad one leaves nothing to roll back.
    db->beginBatch();
    try {
        size_t added = 0;
        while (reader.next(fields)) {
            // In a one-column file a line holding just "" is quoted and so still counts as a row.
            if (fields.size() == 1 && fields[0].text.empty() && !fields[0].quoted) continue;  // blank line
            requireUtf8(fields, reader.line());
            // Also guards the indexing below: a longer row would read past the end of positions.
            if (fields.size() != positions.size())
                throw std::runtime_error("line " + std::to_string(reader.line()) + ": " + std::to_string(fields.size()) +
                                         " fields, the header has " + std::to_string(positions.size()));
            // One value per table column; those the header does not name keep their default, Null.
            std::vector<jet::Value> values(columns.size());
            try {
                for (size_t k = 0; k < fields.size(); ++k) {
                    // The quotes make the difference: in a,,b the middle field stays Null, in
                    // a,"",b an empty text goes to parseValue.
                    if (fields[k].text.empty() && !fields[k].quoted) continue;  // Null
                    values[positions[k]] = jet::parseValue(fields[k].text, columns[positions[k]]);
                }
                table.insert(values);
            } catch (const jet::Error& e) {
                // Keeps the error's kind and puts the input line in front, then passes through the
                // outer catch.
                throw jet::Error(e.kind(), "line " + std::to_string(reader.line()) + ": " + e.what());
            }
            ++added;
        }
        db->commitBatch();
        std::cerr << added << " rows added\n";
    } catch (...) {
        // Reached for a failed read, parse, insert or commit alike, so rows already inserted are
        // dropped as well.
        db->rollbackBatch();
        throw;
    }
    return 0;
}

}  // namespace

JETTOOL_COMMAND(append, "append", "FILE TABLE", runAppend)
