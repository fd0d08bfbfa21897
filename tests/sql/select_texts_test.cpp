// Every SELECT text the pages run, over the fixture database, checked row by row.
#include <gtest/gtest.h>

#include "sql/fixture_database.h"
#include "store/date_text.h"
#include "store/jet/value_text.h"
#include "store/sql/execute.h"
#include "support/temp_dir.h"

namespace {

using store::sql::execute;
using store::sql::parse;

// The result as lines: field names, then one line per row, values as jettool prints them.
std::vector<std::string> lines(const store::sql::Result& result) {
    std::vector<std::string> out;
    std::string header;
    // The separator depends on the header still being empty, so no bar precedes the first name.
    for (const auto& field : result.fields) header += (header.empty() ? "" : "|") + field.name;
    out.push_back(header);
    const size_t width = result.fields.size();
    for (size_t row = 0; row < result.rows; ++row) {
        std::string line;
        // Cells lie in one flat vector, row after row. With four fields, field 2 of row 1 is cell
        // 1 * 4 + 2 = 6.
        for (size_t i = 0; i < width; ++i) line += (i ? "|" : "") + jet::formatValue(result.cells[row * width + i]);
        out.push_back(line);
    }
    return out;
}

// The database is built once and shared by the tests of this suite. They may run in any order, so
// a test added here must only read, or the others would see its changes.
class SelectTexts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new qhtest::TempDir;
        qhtest::makeFixtureDatabase(*folder_ / "data.dll");
        // release() gives the handle to the static pointer, which makes TearDownTestSuite
        // responsible for deleting it.
        db_ = jet::Database::open((*folder_ / "data.dll").string()).release();
    }
    static void TearDownTestSuite() {
        // The database is closed first because its file lives inside the folder.
        delete db_;
        delete folder_;
    }
    // Parses and executes in one go. Parameters fill the ? marks from left to right; a text
    // without marks needs none.
    std::vector<std::string> run(const std::string& text, std::vector<jet::Value> parameters = {}) {
        return lines(execute(*db_, parse(text), parameters));
    }
    static qhtest::TempDir* folder_;
    static jet::Database* db_;
};
qhtest::TempDir* SelectTexts::folder_ = nullptr;
jet::Database* SelectTexts::db_ = nullptr;

// expected starts with the line of field names, so a query that finds nothing still expects one
// line.
struct Case {
    std::string text;
    std::vector<std::string> expected;
};

TEST_F(SelectTexts, EveryQueryOfThePagesGivesItsRows) {
    // The fixture dates its schedule rows by the day of the run, so the query text has to be built
    // from the same day.
    const std::string today = store::dateText(store::today());
    // Groups come out in the order their first row was stored, which is why 工资 precedes 奖金. A sum
    // without group by over no rows gives one row with an empty value, while the grouped form
    // gives no row at all; the two 2011-7 cases show both. A sum without an alias is named
    // Expr1000. In that case 金额 >= 9.5 drops the 交通 row of 5 and leaves 20.5 + 30 + 9.5 = 60.
    const std::vector<Case> cases = {
        {"select 日程提醒 from txb", {"日程提醒", "1"}},
        {"select 最小化到托盘 from systuopanb", {"最小化到托盘", "0"}},
        {"select * from 皮肤选择 ", {"皮肤名|文件大小|皮肤文件", "蓝色|3|01020300"}},
        {"select * from 主界面", {"名称|大小|文件", "桌面|2|090800"}},
        {"select 提醒时间,提醒音乐,日程内容 from rcb where 日程日期= # " + today + " # ",
         {"提醒时间|提醒音乐|日程内容", "8 30|音乐1|开会", "9 5|音乐3|吃药"}},
        {"select 时间,项目,收款人,金额 from srb",
         {"时间|项目|收款人|金额", "2011-5-3|工资|张三|3000", "2011-5-20|奖金|李四|500.5", "2011-6-1|工资|张三|3000",
          "2011-5-31|工资|李四|200.25"}},
        {"select 时间,项目,付款人,金额 from zcb",
         {"时间|项目|付款人|金额", "2011-5-1|餐饮|张三|20.5", "2011-5-2|交通|张三|5", "2011-6-10|餐饮|李四|30",
          "2011-5-31|餐饮|张三|9.5"}},
        {"select sum(金额) as 金额 from srb ", {"金额", "6700.75"}},
        {"select sum(金额) as 金额 from zcb ", {"金额", "65"}},
        {"select 项目,sum(金额)as 总金额 from sztjlsb where 时间= '2011-5' group by 项目",
         {"项目|总金额", "餐饮|42", "交通|12"}},
        {"select 人员,项目,sum(金额)as 总金额 from sztjlsb where 时间= '2011-5' group by 项目,人员",
         {"人员|项目|总金额", "张三|餐饮|30", "张三|交通|5", "李四|餐饮|12", "李四|交通|7"}},
        {"select sum(金额) as 总金额 from sztjlsb where 时间= '2011-5'", {"总金额", "54"}},
        {"select sum(金额) as 总金额 from sztjlsb where 时间= '2011-7'", {"总金额", ""}},
        {"select 项目,sum(金额)as 总金额 from sztjlsb where 时间= '2011-7' group by 项目", {"项目|总金额"}},
        {"select distinct 收入大类 from srflb", {"收入大类", "工资", "奖金"}},
        {"select distinct 支出大类 from zcflb", {"支出大类"}},
        {"select 账户名称,余额 from zhb", {"账户名称|余额", "工行|1500", "现金|-20.5"}},
        {"select 时间,金额 from srb",
         {"时间|金额", "2011-5-3|3000", "2011-5-20|500.5", "2011-6-1|3000", "2011-5-31|200.25"}},
        {"select 时间,金额 from zcb", {"时间|金额", "2011-5-1|20.5", "2011-5-2|5", "2011-6-10|30", "2011-5-31|9.5"}},
        {"select 时间,sum(金额)as 金额 from nsrb group by 时间", {"时间|金额", "2011-5|3700.75", "2011-6|3000"}},
        {"select 时间,sum(金额)as 金额 from nzcb group by 时间", {"时间|金额"}},
        {"select 项目,sum(金额) as 总金额 from srb group by 项目", {"项目|总金额", "工资|6200.25", "奖金|500.5"}},
        {"select 项目,sum(金额) as 总金额 from zcb group by 项目", {"项目|总金额", "餐饮|60", "交通|5"}},
        {"select sum(借入金额) as 借入金额 from jrb ", {"借入金额", "300.5"}},
        {"select sum(借出金额) as 借出金额,sum(已还金额) as 已还金额,sum(余额) as 余额 from jcb ",
         {"借出金额|已还金额|余额", "60|20|40"}},
        {"select 日期,日记标题 from rjb", {"日期|日记标题", "2011-12-7|第一篇", "2011-12-8|第二篇"}},
        {"select 用户名,用户密码 from yhb", {"用户名|用户密码", "admin|pw1", "Guest|x", "admin|second"}},
        {"SELECT 项目, SUM(金额) AS 总金额 FROM srb GROUP BY 项目;", {"项目|总金额", "工资|6200.25", "奖金|500.5"}},
        {"select [项目],sum([金额]) from [zcb] where 金额 >= 9.5 and (项目 = '餐饮' or 项目='交通') group by 项目",
         {"项目|Expr1000", "餐饮|60"}},
        {"select 项目 from zcb where 金额 <> 30 and 金额 < 21 and 金额 > 5", {"项目", "餐饮", "餐饮"}},
    };
    // Whole vectors are compared, so a missing, extra or reordered row fails too. The query text
    // is printed to tell the cases apart.
    for (const auto& c : cases) EXPECT_EQ(run(c.text), c.expected) << c.text;
}

TEST_F(SelectTexts, TodaysScheduleQueriesFindTodaysEntriesInStoredOrder) {
    const std::string today = store::dateText(store::today());
    // The date literal is tried with and without blanks inside the # marks, and both must find the
    // same rows.
    for (const std::string& text : {"select * from rcb where 日程日期= #" + today + "# ",
                                    "select * from rcb where 日程日期= # " + today + " # "}) {
        auto result = execute(*db_, parse(text), {});
        // The count has to be asserted before the cells are read, since the indexes below assume
        // two rows of seven fields.
        ASSERT_EQ(result.rows, 2u) << text;
        ASSERT_EQ(result.fields.size(), 7u);
        // Cell 1 is the second field of the first row. Cell 7 + 4 is the fifth field of the second
        // row, which is the fixture's third entry because yesterday's is filtered out.
        EXPECT_EQ(jet::formatValue(result.cells[1]), "1");
        EXPECT_EQ(jet::formatValue(result.cells[7 + 4]), "吃药");
    }
}

TEST_F(SelectTexts, BoundValuesSelectByDateAndName) {
    // Both ends of between are included: with 2011-5-31 as upper bound, 工资 gives 3000 + 200.25 =
    // 3200.25, and the same day used for both bounds still finds that day's row. Dates bound as
    // text may use dashes or slashes. Names match without regard to case, so GUEST finds Guest.
    const std::vector<std::pair<Case, std::vector<jet::Value>>> cases = {
        {{"select 项目,sum(金额) as 总金额 from srb where 时间 between ? and ? group by 项目",
          {"项目|总金额", "工资|3200.25", "奖金|500.5"}},
         {store::makeDate(2011, 5, 1), store::makeDate(2011, 5, 31)}},
        // The date box's text reaches the query as a value and is read as a date.
        {{"select 项目,sum(金额) as 总金额 from srb where 时间 between ? and ? group by 项目",
          {"项目|总金额", "工资|3000"}},
         {"2011-5-3", "2011/5/3"}},
        {{"select 编号 from zcb where 时间 <= ?", {"编号", "1", "2"}}, {store::makeDate(2011, 5, 2)}},
        {{"select 用户名,用户密码 from yhb where 用户名 = ?", {"用户名|用户密码", "admin|pw1", "admin|second"}},
         {"admin"}},
        {{"select 用户名 from yhb where 用户名 = ?", {"用户名", "Guest"}}, {"GUEST"}},
        {{"select 名称,大小 from 软件皮肤 where 名称=?", {"名称|大小", "绿色|2"}}, {"绿色"}},
    };
    for (const auto& [c, parameters] : cases) EXPECT_EQ(run(c.text, parameters), c.expected) << c.text;
}

TEST_F(SelectTexts, SqlInsideABoundValueIsOnlyText) {
    const std::string text = "select 用户名 from yhb where 用户名 = ?";
    // Pasted into the query text, the first value would make the condition true for every user.
    // Bound, each is compared whole with the names, matches none and leaves just the header line.
    for (const char* hostile : {"admin' or '1'='1", "admin'--", "admin; delete from yhb", "#2011-1-1#",
                                "' or 用户名 <> '", "admin' --", "?"}) {
        EXPECT_EQ(run(text, {hostile}), std::vector<std::string>{"用户名"}) << hostile;
    }
    // Four lines are the header and the three users, so the value containing a delete removed
    // nothing.
    EXPECT_EQ(run("select 用户名 from yhb").size(), 4u);
}

TEST_F(SelectTexts, FaultyTextsAreRefusedClearly) {
    // A ? with no value bound and a literal such as #2011-13-1# belong to this group as well,
    // although their shape looks right.
    const std::vector<std::string> syntax = {
        "select",
        "select * from",
        "select * srb",
        "select 金额 from srb order by 金额",
        "select 金额 from srb where 金额 like '1%'",
        "select count(*) from srb",
        "select 金额, from srb",
        "select * from srb where 时间 = #2011-13-1#",
        "select * from srb where 时间 = #2011-1-1",
        "select * from srb where 项目 = 'abc",
        "select 项目,金额 from srb group by 项目",
        "select * from srb group by 项目",
        "select * from srb where 金额 = ?",
        "select * from srb; select * from zcb",
        "select * from srb where 金额 = 1 --",
    };
    for (const auto& text : syntax) {
        // Parsing and executing share one check, so it does not matter which of the two raises the
        // error.
        EXPECT_THROW(execute(*db_, parse(text), {}), store::sql::SyntaxError) << text;
    }
    // The grammar accepts these texts; they fail only against the tables: an unknown table, an
    // unknown field, a sum over a text field, and text compared with a date field that does not
    // read as a date.
    for (const std::string text : {"select * from nosuch", "select 无此字段 from srb", "select sum(项目) from srb",
                                   "select * from srb where 时间 = 'not a date'"}) {
        EXPECT_THROW(execute(*db_, parse(text), {}), jet::Error) << text;
    }
    try {
        parse("select 金额 from srb order by 金额");
        // Reached only if parse accepts the text, which would otherwise pass silently.
        FAIL();
    } catch (const store::sql::SyntaxError& e) {
        // The position counts characters from 1, not bytes: "select 金额 from srb " is 19
        // characters, so order starts at 20. Counted in UTF-8 bytes it would be 24.
        EXPECT_EQ(std::string(e.what()), "syntax error at character 20: expected the end of the query, found \"order\"");
    }
}

}  // namespace
