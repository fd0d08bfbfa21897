/*
 * Makes databases for the write tests and checks the results from two sides. From the outside,
 * other programs read the file by its path, and their output is compared cell by cell with our
 * rows turned into the text those programs print. From the inside, index entries are worked out
 * again from the rows and compared with the ones stored in the index page. Nothing is kept between
 * calls, but the changes must have reached the file before the outside readers run. A failed
 * ASSERT in a helper leaves that helper only, and the calling test goes on.
 */
#include "jet/jet_test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "store/jet/csv.h"
#include "store/jet/database_impl.h"
#include "store/jet/index_key.h"
#include "store/jet/value_text.h"
#include "support/json.h"
#include "support/peer_readers.h"

namespace jettest {

using jet::ColumnType;

// Rows are passed as lists of values by position, so the column order here is part of what callers
// depend on.
jet::TableSpec expenseTable(const std::string& name) {
    return {name,
            {{"编号", ColumnType::Text, 50},
             {"时间", ColumnType::DateTime},
             {"项目", ColumnType::Text, 50},
             {"付款人", ColumnType::Text, 50},
             {"金额", ColumnType::Currency},
             {"账户", ColumnType::Text, 50},
             {"备注", ColumnType::Text, 255},
             {"区别", ColumnType::Long}}};
}

// Eight columns of eight different types, so one row passes through the conversion of each; Memo
// and OLE are long values, which can be stored outside the row.
jet::TableSpec mixedTable(const std::string& name) {
    return {name,
            {{"名称", ColumnType::Text, 100},
             {"数", ColumnType::Long},
             {"金额", ColumnType::Currency},
             {"时间", ColumnType::DateTime},
             {"小数", ColumnType::Double},
             {"是否", ColumnType::Boolean},
             {"备注", ColumnType::Memo},
             {"图片", ColumnType::OLE}}};
}

// Gives back the path and not an open database, so the caller chooses how to open it.
std::filesystem::path newDatabase(const qhtest::TempDir& dir, const std::vector<jet::TableSpec>& tables,
                                  const std::string& name) {
    auto path = dir / name;
    jet::Database::create(path.string(), tables);
    return path;
}

// copy_file throws if the target exists, so a directory takes a given fixture once.
std::filesystem::path copyFixture(const qhtest::TempDir& dir, const std::string& fixture) {
    auto path = dir / fixture;
    std::filesystem::copy_file(qhtest::dataFile("jet4/" + fixture), path);
    return path;
}

std::vector<std::vector<jet::Value>> allRows(jet::Table& table) {
    std::vector<std::vector<jet::Value>> rows;
    table.scan({}, [&](jet::RowId, std::span<const jet::Value> v) {
        rows.emplace_back(v.begin(), v.end());
        return true;
    });
    return rows;
}

// Reads through a stream of its own, so it shows what has reached the file even while a database
// is open on it.
std::vector<uint8_t> fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

namespace {

// mdbtools' text of a value, as mdb-export -D '%Y-%m-%d %H:%M:%S' -b hex prints it.
std::string mdbtoolsText(const jet::Value& v, const jet::Column& c) {
    if (v.isNull()) return "";
    switch (c.type) {
    case ColumnType::Currency: {
        char buf[64];
        int64_t u = v.as<jet::Currency>().units;
        // The sign is printed separately because it is lost in the division for amounts between -1
        // and 0: -5000 units give 0 and 5000, printed as "-0.5000".
        std::snprintf(buf, sizeof buf, "%s%lld.%04lld", u < 0 ? "-" : "", (long long)(std::llabs(u) / 10000),
                      (long long)(std::llabs(u) % 10000));
        return buf;
    }
    case ColumnType::DateTime: {
        std::string t = jet::formatDate(v.as<jet::DateTime>());
        // The time parts start at zero because sscanf leaves them alone when the text has only a
        // date: "2011-12-07" becomes "2011-12-07 00:00:00".
        int y, m, d, hh = 0, mm = 0, ss = 0;
        std::sscanf(t.c_str(), "%d-%d-%d %d:%d:%d", &y, &m, &d, &hh, &mm, &ss);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, hh, mm, ss);
        return buf;
    }
    case ColumnType::Double: {  // 16 significant digits
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.16g", v.as<double>());
        return buf;
    }
    default: return jet::formatValue(v);
    }
}

// Brings a JSON cell into the form formatValue gives our own value, so that the two can be
// compared as text. Null becomes empty text on both sides.
std::string readerText(const qhtest::Json& j, const jet::Column& c) {
    if (j.isNull()) return "";
    if (j.has("hex")) return j["hex"].str();
    if (auto* b = std::get_if<bool>(&j.v)) return *b ? "1" : "0";
    if (auto* d = std::get_if<double>(&j.v)) {
        if (c.type == ColumnType::Double) return jet::formatValue(jet::Value(*d));
        // JSON numbers arrive as double. The cast drops the decimals to_string would add, so 42
        // gives "42" and not "42.000000".
        return std::to_string((long long)*d);
    }
    if (c.type == ColumnType::DateTime) {  // 2011-12-07T10:20:30.000Z
        int y, m, d, hh, mm, ss;
        // The format ends at the seconds, so the milliseconds and the Z are ignored.
        std::sscanf(j.str().c_str(), "%d-%d-%dT%d:%d:%d", &y, &m, &d, &hh, &mm, &ss);
        return jet::formatDate(jet::makeDate(y, m, d, hh, mm, ss));
    }
    // Parsed and formatted again, so a different number of trailing zeros does not matter.
    if (c.type == ColumnType::Currency) return jet::formatValue(jet::parseValue(j.str(), c));
    return j.str();
}

// Whether an index that ignores nulls leaves the row out: every key column is empty.
bool leftOut(const jet::detail::TableDef& def, const jet::detail::RealIndexDef& ri, const std::vector<jet::Value>& values) {
    if (!(ri.flags & 0x02)) return false;
    for (const auto& k : ri.keys) {
        // This number marks a key slot that is not in use.
        if (k.number == 0xFFFF) continue;
        // A key names its column by number, which need not be the column's position, so the
        // position is looked up before the value is read. One filled key column is enough to keep
        // the row: ("half", Null) has an entry, (Null, Null) has none.
        for (size_t c = 0; c < def.columns.size(); ++c)
            if (def.columns[c].number == k.number && !values[c].isNull()) return false;
    }
    return true;
}

}  // namespace

// The rows must be in scan order, since they are compared with the other programs' output line by
// line. The table supplies the name and the column types.
void expectPeersRead(const std::filesystem::path& file, jet::Table& table,
                     const std::vector<std::vector<jet::Value>>& rows, bool withMdbReader) {
    const auto& columns = table.columns();
    // Starts as a failure, so a status that was not set is not taken for success.
    int status = -1;
    std::istringstream csv(qhtest::mdbExport(file, table.name(), &status));
    ASSERT_EQ(status, 0) << "mdb-export failed";
    jet::csv::CsvReader reader(csv);
    std::vector<jet::csv::CsvField> fields;
    // The first record is the header and is read past here.
    ASSERT_TRUE(reader.next(fields));
    for (size_t r = 0; r < rows.size(); ++r) {
        ASSERT_TRUE(reader.next(fields)) << "mdb-export has only " << r << " rows";
        ASSERT_EQ(fields.size(), columns.size());
        for (size_t c = 0; c < columns.size(); ++c) {
            std::string ours = mdbtoolsText(rows[r][c], columns[c]);
            // Long texts are compared without printing them, so a mismatch in a large value does
            // not flood the test output.
            if (ours.size() > 200) {
                EXPECT_TRUE(fields[c].text == ours) << "mdb-export row " << r << " column " << columns[c].name;
            } else {
                EXPECT_EQ(fields[c].text, ours) << "mdb-export row " << r << " column " << columns[c].name;
            }
        }
    }
    EXPECT_FALSE(reader.next(fields)) << "mdb-export has more rows";
    if (!withMdbReader) return;

    std::string json = qhtest::mdbReaderDump(file, table.name(), &status);
    ASSERT_EQ(status, 0) << "mdb-reader failed";
    qhtest::Json dump = qhtest::parseJson(json)["tables"][0];
    // The row count the reader reports and the number of rows it delivers are checked separately,
    // because a wrong stored count can go with correct rows.
    EXPECT_EQ(size_t(dump["rowCount"].num()), rows.size());
    ASSERT_EQ(dump["rows"].size(), rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < columns.size(); ++c) {
            std::string ours = rows[r][c].isNull() ? "" : jet::formatValue(rows[r][c]);
            std::string theirs = readerText(dump["rows"][r][c], columns[c]);
            if (ours.size() > 200) {
                EXPECT_TRUE(theirs == ours) << "mdb-reader row " << r << " column " << columns[c].name;
            } else {
                EXPECT_EQ(theirs, ours) << "mdb-reader row " << r << " column " << columns[c].name;
            }
        }
}

// Every real index of the table holds exactly one entry per row it keeps (key, row id), in
// order.
void expectIndexesMatchRows(jet::Database& db, const std::string& tableName) {
    auto* t = dynamic_cast<jet::detail::TableImpl*>(&db.table(tableName));
    ASSERT_NE(t, nullptr);
    const auto& def = t->def();
    // A table without indexes would pass the loop below without a single check.
    ASSERT_FALSE(def.realIndexes.empty());
    auto pagerDb = dynamic_cast<jet::detail::DatabaseImpl*>(&db);
    for (const auto& ri : def.realIndexes) {
        // The root page is read directly as a leaf, so this check is for indexes that fit on one
        // page.
        auto entries = jet::detail::readLeafEntries(pagerDb->pager().read(ri.rootPage), ri.rootPage);
        // Checked on the entries as stored, before anything is sorted.
        EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end()));
        std::vector<jet::detail::IndexEntry> expected;
        for (auto id : t->rowIds()) {
            auto values = t->read(id);
            if (!leftOut(def, ri, values)) expected.push_back({jet::detail::indexKey(def, ri, values), id.page, uint8_t(id.row)});
        }
        // The rows were visited in row order, so their entries have to be brought into index order
        // first.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(entries.size(), expected.size());
        // Goes up to the shorter length, so that a wrong count still shows the first differing
        // entry without reading past either list.
        for (size_t i = 0; i < std::min(entries.size(), expected.size()); ++i) {
            EXPECT_EQ(entries[i].key, expected[i].key) << "entry " << i;
            EXPECT_EQ(entries[i].page, expected[i].page);
            EXPECT_EQ(entries[i].row, expected[i].row);
        }
    }
}

}  // namespace jettest
