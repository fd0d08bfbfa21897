// Every Access-written sample file reads cell for cell as its saved mdbtools export says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "store/jet/csv.h"
#include "store/jet/database.h"
#include "store/jet/value_text.h"
#include "support/temp_dir.h"

namespace {

using jet::ColumnType;

// Binary mode matters because a text cell may hold line breaks, which must reach the CSV reader as
// they were saved.
std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Splits the text into records, the header line included as record 0. The same fields vector is
// filled again by each call of next, so it is copied into the result before the following call.
std::vector<std::vector<jet::csv::CsvField>> readCsv(const std::string& text) {
    std::istringstream in(text);
    jet::csv::CsvReader reader(in);
    std::vector<std::vector<jet::csv::CsvField>> records;
    std::vector<jet::csv::CsvField> fields;
    while (reader.next(fields)) records.push_back(fields);
    return records;
}

// Compares our value with mdbtools' text of it. mdbtools prints Currency with four decimals,
// Double with 16 and Single with 8 significant digits, dates as YYYY-MM-DD HH:MM:SS.
std::string mismatch(const jet::Value& ours, const jet::csv::CsvField& theirs, const jet::Column& column) {
    // The quotes tell two cases apart: an empty cell without quotes stands for Null, an empty one
    // in quotes for an empty string.
    if (theirs.text.empty() && !theirs.quoted) return ours.isNull() ? "" : "expected Null";
    if (ours.isNull()) return "got Null, expected " + theirs.text;
    // The text is parsed by the column's type and compared as a value, so a different spelling of
    // the same number does not count as a difference.
    jet::Value expected = jet::parseValue(theirs.text, column);
    switch (column.type) {
    case ColumnType::Double: {
        double a = ours.as<double>(), b = expected.as<double>();
        // The allowed difference grows with the number above 1 and stays fixed below it: for 2000
        // it is 2e-12, for 0.001 it is 1e-15. The export's decimal text cannot be relied on to
        // give back the last bit.
        return std::fabs(a - b) <= 1e-15 * std::max(1.0, std::fabs(b)) ? "" : "double differs";
    }
    case ColumnType::Single: {
        // Both floats are widened to double, so the subtraction itself adds no float rounding. For
        // 2000 the allowed difference is 2e-4.
        double a = ours.as<float>(), b = expected.as<float>();
        return std::fabs(a - b) <= 1e-7 * std::max(1.0, std::fabs(b)) ? "" : "single differs";
    }
    case ColumnType::DateTime:
        // Compared as formatted text, because the stored values may differ in fractions that the
        // text does not show.
        return jet::formatDate(ours.as<jet::DateTime>()) == jet::formatDate(expected.as<jet::DateTime>()) ? "" : "date differs";
    default: return ours == expected ? "" : "value differs: " + jet::formatValue(ours);
    }
}

struct FixtureTable {
    const char* file;
    const char* table;
    bool physicalOrderDiffers;  // rows moved by updates: mdbtools lists them where they moved to
};

// GoogleTest finds this function by the argument's type and uses it in its messages; without it a
// parameter would be shown as raw bytes.
void PrintTo(const FixtureTable& f, std::ostream* os) { *os << f.file << "." << f.table; }

class FixtureRead : public ::testing::TestWithParam<FixtureTable> {};

TEST_P(FixtureRead, MatchesSavedExport) {
    const FixtureTable& f = GetParam();
    auto db = jet::Database::open(qhtest::dataFile(std::string("jet4/") + f.file + ".mdb").string(),
                                  jet::Database::Mode::ReadOnly);
    jet::Table& table = db->table(f.table);
    auto expected = readCsv(readText(qhtest::dataFile(std::string("jet4/") + f.file + "." + f.table + ".csv")));
    // The header is read through expected[0] next, so an empty export has to stop the test here.
    ASSERT_FALSE(expected.empty());

    const auto& columns = table.columns();
    // Must hold before going on, since the loops below use one column index for both the export
    // and the table.
    ASSERT_EQ(expected[0].size(), columns.size());
    for (size_t c = 0; c < columns.size(); ++c) EXPECT_EQ(expected[0][c].text, columns[c].name);

    std::vector<std::vector<jet::Value>> rows;
    table.scan({}, [&](jet::RowId id, std::span<const jet::Value> values) {
        rows.emplace_back(values.begin(), values.end());
        // Reads the same row again by its id while the scan is running, so the single-row path and
        // the scan must agree on every cell.
        EXPECT_EQ(table.read(id), rows.back());
        return true;
    });
    // The export has one record more than the table has rows, its header.
    ASSERT_EQ(rows.size() + 1, expected.size());
    EXPECT_EQ(table.rowCount(), rows.size());

    // Kept copies of the rows decode to the same short fields.
    const jet::StoredRows kept =
        table.scanKeeping({}, [](jet::RowId, std::span<const jet::Value>) { return jet::Table::Visit::Keep; });
    ASSERT_EQ(kept.size(), rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < columns.size(); ++c) {
            // Kept rows do not carry long values, and asking for one has to throw instead of
            // returning something that looks like an empty cell.
            if (jet::isLongValue(columns[c].type)) EXPECT_THROW(kept.field(r, c), jet::Error);
            else EXPECT_EQ(kept.field(r, c), rows[r][c]) << "row " << r << " column " << columns[c].name;
        }
    }

    std::vector<size_t> matchedBy(rows.size());
    // Marks rows already paired with an export line, so two equal rows need two equal lines and
    // cannot both be matched by one.
    std::vector<bool> used(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        // In scan order, or, where mdbtools reads moved rows elsewhere, the first equal row.
        size_t found = rows.size();
        for (size_t cand = 0; cand < rows.size(); ++cand) {
            if (!f.physicalOrderDiffers && cand != r) continue;
            if (used[cand]) continue;
            bool same = true;
            for (size_t c = 0; c < columns.size() && same; ++c) {
                std::string why = mismatch(rows[cand][c], expected[r + 1][c], columns[c]);
                if (!why.empty() && !f.physicalOrderDiffers)
                    ADD_FAILURE() << f.file << " " << f.table << " row " << r << " column " << columns[c].name << ": " << why;
                // A difference ends the comparison of this row, so at most one column is reported
                // per row.
                same = why.empty();
            }
            // With the order agreeing, the row counts as found even if a cell differed. The
            // failure is already recorded, and the remaining rows still get checked.
            if (same || !f.physicalOrderDiffers) {
                found = cand;
                break;
            }
        }
        ASSERT_LT(found, rows.size()) << "row " << r << " of the export not found";
        used[found] = true;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Jet4, FixtureRead,
    ::testing::Values(FixtureTable{"V2000_with-password", "Table1", false}, FixtureTable{"adox_jet4", "MSysACEs", false},
                      FixtureTable{"adox_jet4", "MSysObjects", false}, FixtureTable{"compIndexTestV2000", "Table1", false},
                      FixtureTable{"delTestV2000", "Table", false}, FixtureTable{"fixedNumericTestV2000", "test", false},
                      FixtureTable{"indexTestV2000", "MSysRelationships", false},
                      FixtureTable{"indexTestV2000", "Table1", false}, FixtureTable{"indexTestV2000", "Table2", false},
                      FixtureTable{"indexTestV2000", "Table3", false}, FixtureTable{"overflowTestV2000", "Table1", true},
                      FixtureTable{"test2V2000", "MSP_PROJECTS", false}, FixtureTable{"testUnicodeCompV2003", "Table", false},
                      FixtureTable{"testV2000", "MSysObjects", false}, FixtureTable{"testV2000", "Table1", false},
                      FixtureTable{"testV2000", "Table2", false}, FixtureTable{"testV2000", "Table4", false},
                      FixtureTable{"testIndexPropertiesV2000", "TableIgnoreNulls2", false},
                      FixtureTable{"fixedTextTestV2000", "users", false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them to
        // be unique, hence file plus table: "V2000_with-password" and "Table1" become
        // "V2000_with_password_Table1".
        std::string name = std::string(info.param.file) + "_" + info.param.table;
        for (char& c : name)
            if (!std::isalnum((unsigned char)c)) c = '_';
        return name;
    });

TEST(FixtureRead, TableListsMatchCatalogOrder) {
    for (const char* file : {"V2000_with-password", "adox_jet4", "compIndexTestV2000", "delTestV2000",
                             "fixedNumericTestV2000", "indexTestV2000", "overflowTestV2000", "test2V2000",
                             "testUnicodeCompV2003", "testV2000", "testIndexPropertiesV2000",
                             "fixedTextTestV2000"}) {
        auto db = jet::Database::open(qhtest::dataFile(std::string("jet4/") + file + ".mdb").string(),
                                      jet::Database::Mode::ReadOnly);
        // The flag picks the engine's list and the matching saved list together.
        for (bool system : {false, true}) {
            std::string expected =
                readText(qhtest::dataFile(std::string("jet4/") + file + (system ? ".tables-with-system.txt" : ".tables.txt")));
            std::string ours;
            // The names are joined in the order given, each with a line break after it, the last
            // one too, so a wrong order fails just like a wrong name.
            for (const auto& name : db->tableNames(system)) ours += name + "\n";
            EXPECT_EQ(ours, expected) << file;
        }
    }
}

// mdbtools lists rows moved by an update where their bytes went; we keep them at their place.
TEST(FixtureRead, MovedRowsKeepTheirPlaceInScanOrder) {
    auto db = jet::Database::open(qhtest::dataFile("jet4/overflowTestV2000.mdb").string(), jet::Database::Mode::ReadOnly);
    // Asked for in lower case although the parameter list above has "Table1": the lookup must not
    // depend on letter case.
    jet::Table& table = db->table("table1");
    std::vector<std::string> firstCells;
    table.scan({}, [&](jet::RowId, std::span<const jet::Value> v) {
        // Takes the first text cell of each row and stops there; its first four characters, such
        // as "row1", tell which row it is.
        for (const auto& cell : v)
            if (cell.is<std::string>()) {
                firstCells.push_back(cell.as<std::string>().substr(0, 4));
                break;
            }
        return true;
    });
    EXPECT_EQ(firstCells, (std::vector<std::string>{"row1", "row2", "row3", "row4", "row5", "row6", "row7"}));
}

TEST(FixtureRead, LongValuesInAllThreeForms) {
    auto db = jet::Database::open(qhtest::dataFile("jet4/test2V2000.mdb").string(), jet::Database::Mode::ReadOnly);
    jet::Table& table = db->table("MSP_PROJECTS");
    auto id = table.rowIds().at(0);
    auto ole = table.columnIndex("RESERVED_BINARY_DATA");
    // The optional is dereferenced below, so a missing column must end the test here.
    ASSERT_TRUE(ole);
    auto whole = table.read(id, *ole).as<jet::Bytes>();
    EXPECT_EQ(whole.size(), 22970u);  // a chain over six LVAL pages
    // 5000 bytes are more than one 4096-byte page can hold, so the prefix read has to follow the
    // chain and then stop in the middle of a piece.
    EXPECT_EQ(table.readPrefix(id, *ole, 5000), jet::Bytes(whole.begin(), whole.begin() + 5000));
    // Asking for more than there is gives the whole value and is not an error.
    EXPECT_EQ(table.readPrefix(id, *ole, 100000), whole);
}

}  // namespace
