// A database made by `jettool create` holds exactly the program's tables and fields, for our
// reader and for the outside readers (mdbtools, mdb-reader); rows added to it by our writer
// read back alike everywhere.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "store/jet/database.h"
#include "store/schema.h"
#include "support/json.h"
#include "support/peer_readers.h"
#include "support/temp_dir.h"

namespace {

using jet::ColumnType;

// Runs the built jettool as a separate process, so the tests cover the command itself and not just
// the library behind it.
std::filesystem::path createWithJettool(const qhtest::TempDir& dir) {
    const auto path = dir / "data.dll";
    const std::string jettool = std::string(QH_BINARY_DIR) + "/tools/jettool/jettool";
    // Starts at a failing value, so a status that is never filled in cannot pass for success.
    int status = -1;
    qhtest::runCommand(qhtest::shellQuote(jettool) + " create " + qhtest::shellQuote(path.string()) + " 2>&1", &status);
    // An ASSERT would not compile here, because it returns without a value and this function must
    // return the path.
    EXPECT_EQ(status, 0);
    return path;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // Blank lines are dropped, so callers can compare or index the output without caring how a
    // tool spaces it.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

// How mdb-schema and mdb-reader name each kind the schema uses.
std::string mdbSchemaType(const jet::ColumnSpec& c) {
    // The length comes from the spec, which counts characters, and is printed as it stands.
    switch (c.type) {
    case ColumnType::Text: return "Text (" + std::to_string(c.length) + ")";
    case ColumnType::Long: return "Long Integer";
    case ColumnType::Currency: return "Currency";
    case ColumnType::DateTime: return "DateTime";
    case ColumnType::Boolean: return "Boolean NOT NULL";
    case ColumnType::OLE: return "OLE (255)";
    // No reader prints this as a type, so a kind added to the schema without a case here fails the
    // comparison.
    default: return "?";
    }
}
std::string mdbReaderType(ColumnType t) {
    switch (t) {
    case ColumnType::Text: return "text";
    case ColumnType::Long: return "long";
    case ColumnType::Currency: return "currency";
    case ColumnType::DateTime: return "datetime";
    case ColumnType::Boolean: return "boolean";
    case ColumnType::OLE: return "ole";
    default: return "?";
    }
}

// mdb-schema's CREATE TABLE blocks: table -> "[name] type" per column, in order.
std::map<std::string, std::vector<std::string>> mdbSchemaColumns(const std::filesystem::path& file) {
    std::map<std::string, std::vector<std::string>> out;
    std::string current;
    // The UTF-8 locale lets the tool print the Chinese table and field names in the encoding the
    // schema uses.
    for (const std::string& line : lines(qhtest::runCommand("LC_ALL=C.UTF-8 mdb-schema " + qhtest::shellQuote(file.string())))) {
        if (line.rfind("CREATE TABLE [", 0) == 0) {
            // The prefix is 14 characters long and the closing bracket one more. For "CREATE TABLE
            // [srb]", 18 characters, this takes 3 from position 14: srb.
            current = line.substr(14, line.size() - 15);
        } else if (!current.empty() && line.rfind("\t[", 0) == 0) {
            // A column line is a tab, the name in brackets, tabs, the type and perhaps a comma.
            // The name starts at index 2, so its length is close - 2: a tab followed by "[ab]" has
            // close at 4 and gives ab.
            const size_t close = line.find(']');
            std::string type = line.substr(close + 1);
            type.erase(0, type.find_first_not_of('\t'));
            while (!type.empty() && (type.back() == ',' || type.back() == ' ')) type.pop_back();
            // Columns are appended in the order printed, which lets the caller compare field order
            // as well as names and types.
            out[current].push_back(line.substr(2, close - 2) + " " + type);
        }
    }
    return out;
}

TEST(CreateSchema, EveryReaderSeesEveryTableAndField) {
    qhtest::TempDir dir;
    const auto path = createWithJettool(dir);
    const std::vector<jet::TableSpec>& schema = store::schemaTables();
    // Pins the number of tables, so that adding or removing one in the schema has to be confirmed
    // here.
    ASSERT_EQ(schema.size(), 21u);

    std::vector<std::string> names;
    for (const jet::TableSpec& t : schema) names.push_back(t.name);
    // Compared as a list, so the tables must also be listed in schema order.
    EXPECT_EQ(lines(qhtest::mdbTables(path)), names);

    const auto mdbColumns = mdbSchemaColumns(path);
    auto db = jet::Database::open(path.string(), jet::Database::Mode::ReadOnly);
    EXPECT_EQ(db->tableNames(), names);
    const qhtest::Json dump = qhtest::parseJson(qhtest::mdbReaderDump(path, ""));
    for (const jet::TableSpec& spec : schema) {
        SCOPED_TRACE(spec.name);
        std::vector<std::string> expected;
        for (const jet::ColumnSpec& c : spec.columns) expected.push_back(c.name + " " + mdbSchemaType(c));
        // at() throws for a table that mdb-schema did not print, which fails the test instead of
        // comparing with an empty list.
        EXPECT_EQ(mdbColumns.at(spec.name), expected);

        const jet::Table& table = db->table(spec.name);
        ASSERT_EQ(table.columns().size(), spec.columns.size());
        EXPECT_EQ(table.rowCount(), 0u);
        for (size_t i = 0; i < spec.columns.size(); ++i) {
            EXPECT_EQ(table.columns()[i].name, spec.columns[i].name);
            EXPECT_EQ(table.columns()[i].type, spec.columns[i].type);
            if (spec.columns[i].type == ColumnType::Text) {
                // The file keeps text lengths in bytes at two per character, while the spec counts
                // characters: a spec length of 20 reads back as 40.
                EXPECT_EQ(table.columns()[i].length, 2 * spec.columns[i].length);
            }
        }
    }
    // The sizes are asserted before the loops index the dump by schema position.
    ASSERT_EQ(dump["tables"].size(), schema.size());
    for (size_t t = 0; t < schema.size(); ++t) {
        const qhtest::Json& table = dump["tables"][t];
        EXPECT_EQ(table["name"].str(), schema[t].name);
        ASSERT_EQ(table["columns"].size(), schema[t].columns.size()) << schema[t].name;
        for (size_t i = 0; i < schema[t].columns.size(); ++i) {
            EXPECT_EQ(table["columns"][i]["name"].str(), schema[t].columns[i].name);
            EXPECT_EQ(table["columns"][i]["type"].str(), mdbReaderType(schema[t].columns[i].type));
        }
    }
}

TEST(CreateSchema, RowsAddedToANewFileReadBackEverywhere) {
    qhtest::TempDir dir;
    const auto path = createWithJettool(dir);
    // 3145735 bytes, far more than one 4096-byte page holds and not a multiple of that size, so
    // the picture is spread over many pages.
    jet::Bytes picture(3 * 1024 * 1024 + 7);
    // The first term alone repeats every 256 bytes. The shift adds one for each further 512 bytes,
    // so neighbouring pages differ (byte 0 is 0, byte 4096 is 8) and swapping them would show.
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint8_t(i * 131 + (i >> 9));
    {
        auto db = jet::Database::open(path.string());
        db->beginBatch();
        jet::Table& srb = db->table("srb");
        // Dates are day counts with the time as a fraction: 40884.0 is 2011-12-07 at midnight, and
        // 40885.5 below is noon on the next day. 12345600 ten-thousandths are 1234.56.
        srb.insert({"A1", jet::DateTime{40884.0}, "工资", "张三", jet::Currency{12345600}, "现金", "一月的", int64_t{1}});
        // The two empty values are nulls, which the export below shows as fields without quotes.
        srb.insert({"A2", jet::DateTime{40885.5}, "奖金", "李四", jet::Currency{-5000}, jet::Value{}, jet::Value{}, int64_t{2}});
        db->table("主界面").insert({"桌面", int64_t(picture.size()), picture});
        db->table("txb").insert({true});
        // The batch is committed and the handle then closed at the end of this block, before the
        // outside readers open the file.
        db->commitBatch();
    }

    EXPECT_EQ(qhtest::mdbExport(path, "srb"),
              "编号,时间,项目,收款人,金额,账户,备注,区别\n"
              "\"A1\",\"2011-12-07 00:00:00\",\"工资\",\"张三\",1234.5600,\"现金\",\"一月的\",1\n"
              "\"A2\",\"2011-12-08 12:00:00\",\"奖金\",\"李四\",-0.5000,,,2\n");
    EXPECT_EQ(qhtest::mdbExport(path, "txb"), "日程提醒\n1\n");

    const qhtest::Json srb = qhtest::parseJson(qhtest::mdbReaderDump(path, "srb"))["tables"][0];
    ASSERT_EQ(srb["rows"].size(), 2u);
    EXPECT_EQ(srb["rows"][0][2].str(), "工资");
    EXPECT_EQ(srb["rows"][1][4].str(), "-0.5000");
    const qhtest::Json pictures = qhtest::parseJson(qhtest::mdbReaderDump(path, "主界面"))["tables"][0];
    ASSERT_EQ(pictures["rows"].size(), 1u);
    // Two hex digits stand for each byte. Only the length is checked for this reader; the contents
    // are compared through our own reader below.
    EXPECT_EQ(pictures["rows"][0][2]["hex"].str().size(), 2 * picture.size());

    auto db = jet::Database::open(path.string(), jet::Database::Mode::ReadOnly);
    const jet::Table& table = db->table("主界面");
    ASSERT_EQ(table.rowIds().size(), 1u);
    EXPECT_EQ(table.read(table.rowIds()[0], 2), jet::Value(picture));
}

// Usage maps of a new file start with a window of 512 pages; a table that grows past it
// (after a large picture) must still list every page, in order, to every reader.
TEST(CreateSchema, TablesGrowPastTheFirstMapWindow) {
    qhtest::TempDir dir;
    const auto path = createWithJettool(dir);
    const size_t rows = 3000;
    {
        auto db = jet::Database::open(path.string());
        db->beginBatch();
        // This picture goes in first and needs at least 611 pages of 4096 bytes, already more than
        // the 512 of the first window. Rows added afterwards therefore land on pages beyond it.
        db->table("软件皮肤").insert({"大图", int64_t{2500000}, jet::Bytes(2500000, 0x5A)});
        jet::Table& zcb = db->table("zcb");
        for (size_t i = 1; i <= rows; ++i)
            zcb.insert({"编号" + std::to_string(i), jet::DateTime{40884.0}, "餐饮", "王五", jet::Currency{int64_t(i) * 100},
                        "银行卡", std::string(120, 'x'), int64_t(i)});
        db->commitBatch();
    }
    // Checks the premise of the test: in a smaller file, the tables might never leave the first
    // window.
    ASSERT_GT(std::filesystem::file_size(path), 700u * 4096u);  // zcb lives past page 600

    const std::vector<std::string> exported = lines(qhtest::mdbExport(path, "zcb"));
    ASSERT_EQ(exported.size(), rows + 1);
    // Samples rows 1, 998, 1995 and 2992, comparing the first field with the quotes the export
    // puts around text.
    for (size_t i = 1; i <= rows; i += 997)
        EXPECT_EQ(exported[i].substr(0, exported[i].find(',')), "\"编号" + std::to_string(i) + "\"");
    const qhtest::Json zcb = qhtest::parseJson(qhtest::mdbReaderDump(path, "zcb"))["tables"][0];
    ASSERT_EQ(zcb["rows"].size(), rows);
    // Field 7 holds the running number, so this proves that no row is lost, repeated or out of
    // order. It stops at the first mismatch to avoid thousands of reports.
    for (size_t i = 0; i < rows; ++i) ASSERT_EQ(zcb["rows"][i][7].num(), double(i + 1));
}

}  // namespace
