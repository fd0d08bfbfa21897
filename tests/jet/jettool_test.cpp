// jettool's commands end to end: tables, schema, append (one atomic batch) and export.
#include <gtest/gtest.h>

#include <fstream>

#include "jet/jet_test_files.h"

namespace {

// Runs the built tool through a shell and returns what it printed, with stderr folded into stdout
// so that a test can match error messages too. With empty input nothing is redirected, so this
// helper cannot feed the tool an empty file.
std::string jettool(const std::string& args, int* status, const std::string& input = "") {
    std::string tool = std::string(QH_BINARY_DIR) + "/tools/jettool/jettool";
    std::string command = qhtest::shellQuote(tool) + " " + args + " 2>&1";
    if (!input.empty()) {
        static int n = 0;
        // The process id keeps test processes running side by side apart, the counter keeps calls
        // within one process apart.
        auto in = std::filesystem::temp_directory_path() / ("jettool-in-" + std::to_string(getpid()) + "-" + std::to_string(n++));
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the shell opens it.
        std::ofstream(in) << input;
        command = qhtest::shellQuote(tool) + " " + args + " < " + qhtest::shellQuote(in.string()) + " 2>&1";
        std::string out = qhtest::runCommand(command, status);
        std::filesystem::remove(in);
        return out;
    }
    return qhtest::runCommand(command, status);
}

TEST(Jettool, AppendThenExportRoundTrips) {
    qhtest::TempDir dir;
    auto path = jettest::newDatabase(dir, {jettest::expenseTable(), jettest::mixedTable()});
    const std::string file = qhtest::shellQuote(path.string());
    int status = -1;
    EXPECT_EQ(jettool("tables " + file, &status), "zcb\nmixed\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(jettool("schema " + file + " zcb", &status),
              "0\t编号\tText\t100\n1\t时间\tDateTime\t8\n2\t项目\tText\t100\n3\t付款人\tText\t100\n"
              "4\t金额\tCurrency\t8\n5\t账户\tText\t100\n6\t备注\tText\t510\n7\t区别\tLong\t4\n");

    // In row A2 the payer is left bare while the account is a quoted empty text. The export has to
    // give back both forms, so the two must stay distinct in the table.
    const std::string csv =
        "编号,时间,项目,付款人,金额,账户,备注,区别\n"
        "\"A1\",2011-12-7,\"餐饮\",\"我\",12.5,\"现金\",\"说 \"\"好\"\", 行\",1\n"
        "\"A2\",2011-12-8 9:05:00,\"交通\",,-0.01,\"\",\"两\n行\",2\n";
    jettool("append " + file + " zcb", &status, csv);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(jettool("export " + file + " zcb", &status), csv);
    EXPECT_EQ(status, 0);

    // The header names four of the eight columns in an order of its own; the export lists all
    // eight in table order and leaves the unnamed ones empty.
    const std::string mixed = "名称,是否,图片,小数\n\"x\",1,00FF10,0.1\n";
    jettool("append " + file + " mixed", &status, mixed);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(jettool("export " + file + " mixed", &status), "名称,数,金额,时间,小数,是否,备注,图片\n\"x\",,,,0.1,1,,00FF10\n");
}

// Bytes that are not UTF-8 and a header naming one column twice are refused with the line
// they are on, and nothing is written.
TEST(Jettool, AppendRefusesInputItCannotTakeWhole) {
    struct Case {
        std::string input;
        std::string message;
    } cases[] = {
        {"编号,金额\n\"a\",1\n\"b\xB1\xE0\",2\n", "line 3, field 1: byte 0xB1 is not UTF-8 text"},
        {"编号,备注\n\"a\",\"两\n\xC0\xAF\"\n", "line 2, field 2: byte 0xC0 is not UTF-8 text"},  // overlong '/'
        {"编号,备注\n\"a\",\"\xED\xA0\x80\"\n", "line 2, field 2: byte 0xED is not UTF-8 text"},    // a surrogate
        {"编\xE5\x8F,金额\n\"a\",1\n", "line 1, field 1: byte 0xE5 is not UTF-8 text"},
        {"编号,金额,编号\n\"a\",1,\"b\"\n", "line 1: the header names column \"编号\" twice"},
    };
    qhtest::TempDir dir;
    auto path = jettest::newDatabase(dir, {jettest::expenseTable()});
    auto before = jettest::fileBytes(path);
    for (const Case& c : cases) {
        int status = 0;
        std::string out = jettool("append " + qhtest::shellQuote(path.string()) + " zcb", &status, c.input);
        EXPECT_EQ(status, 1) << c.input;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_TRUE(jettest::fileBytes(path) == before) << c.input;
    }
    int status = 0;
    // These three bytes are 我 in well-formed UTF-8, so the refusals above depend on the encoding
    // and not on bytes above 0x7F.
    jettool("append " + qhtest::shellQuote(path.string()) + " zcb", &status, "编号,付款人,金额\n\"a\",\"\xE6\x88\x91\",1\n");
    EXPECT_EQ(status, 0);
}

TEST(Jettool, AppendIsAllOrNothing) {
    qhtest::TempDir dir;
    auto path = jettest::newDatabase(dir, {jettest::expenseTable()});
    const std::string file = qhtest::shellQuote(path.string());
    auto before = jettest::fileBytes(path);
    int status = 0;
    std::string out = jettool("append " + file + " zcb", &status, "编号,金额\n\"a\",1\n\"b\",2\n\"c\",lots\n");
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("line 4"), std::string::npos) << out;
    EXPECT_TRUE(jettest::fileBytes(path) == before);
    out = jettool("append " + file + " zcb", &status, "编号,nope\n\"a\",1\n");
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("nope"), std::string::npos) << out;
    out = jettool("export " + file + " nosuch", &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("no table \"nosuch\""), std::string::npos) << out;
    out = jettool("export " + qhtest::shellQuote((dir / "missing.dll").string()) + " zcb", &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("cannot open"), std::string::npos) << out;
}

}  // namespace
