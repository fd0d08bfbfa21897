/*
 * Creates a database file from the program's schema, opens it and inserts a fixed set of rows
 * through one small helper. Values are given by position, so each list must follow the column
 * order of its table in the schema. The handle is local and closes on return, so callers open the
 * file again themselves. The query tests compare exact totals and row order, so changing, adding
 * or reordering a row here changes their expected results.
 */
#pragma once
// A small data.dll with the program's full schema and a few rows in the tables the pages
// query, made by our engine. Shared by the query and the store tests.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "store/date_text.h"
#include "store/jet/database.h"
#include "store/schema.h"

namespace qhtest {

// Currency counts ten-thousandths, so 200.25 becomes 2002500. Rounding, rather than truncating,
// absorbs the binary error of a product that lands just under a whole number.
inline jet::Value money(double amount) { return jet::Currency{std::llround(amount * 10000)}; }
inline jet::Value day(int y, int m, int d) { return store::makeDate(y, m, d); }

inline void makeFixtureDatabase(const std::filesystem::path& file) {
    jet::Database::create(file.string(), store::schemaTables());
    auto db = jet::Database::open(file.string());
    auto add = [&](const char* table, std::vector<jet::Value> values) { db->table(table).insert(values); };
    const jet::Value today = store::today();
    const jet::Value yesterday = jet::DateTime{store::today().days - 1};
    const jet::Value none;

    // The 2011-5-31 row sits on the last day of May, so a between query over that month shows
    // whether its upper bound is included.
    add("srb", {"1", day(2011, 5, 3), "工资", "张三", money(3000), "工行", "", 1});
    add("srb", {"2", day(2011, 5, 20), "奖金", "李四", money(500.5), "", "", 2});
    add("srb", {"3", day(2011, 6, 1), "工资", "张三", money(3000), "工行", "", 3});
    add("srb", {"4", day(2011, 5, 31), "工资", "李四", money(200.25), "", "年中", 4});

    add("zcb", {"1", day(2011, 5, 1), "餐饮", "张三", money(20.5), "", "", 1});
    add("zcb", {"2", day(2011, 5, 2), "交通", "张三", money(5), "", "", 2});
    add("zcb", {"3", day(2011, 6, 10), "餐饮", "李四", money(30), "", "", 3});
    add("zcb", {"4", day(2011, 5, 31), "餐饮", "张三", money(9.5), "", "", 4});

    // For 2011-5, 餐饮 adds up to 20.5 + 9.5 + 12 = 42 and 交通 to 5 + 7 = 12.
    add("sztjlsb", {"2011-5", money(20.5), "餐饮", 1, "张三"});
    add("sztjlsb", {"2011-5", money(5), "交通", 2, "张三"});
    add("sztjlsb", {"2011-6", money(30), "餐饮", 3, "李四"});
    add("sztjlsb", {"2011-5", money(9.5), "餐饮", 4, "张三"});
    add("sztjlsb", {"2011-5", money(12), "餐饮", 5, "李四"});
    add("sztjlsb", {"2011-5", money(7), "交通", 6, "李四"});

    add("nsrb", {"2011-5", money(3000), 1});
    add("nsrb", {"2011-5", money(500.5), 2});
    add("nsrb", {"2011-6", money(3000), 3});
    add("nsrb", {"2011-5", money(200.25), 4});

    add("srflb", {"工资", "基本", "gz"});
    add("srflb", {"奖金", "年终", "jj"});
    add("srflb", {"工资", "加班", "jb"});

    add("zhb", {"工行", money(1000), money(600), money(100), none, none, none, none, money(1500), "", 1});
    add("zhb", {"现金", money(0), none, money(20.5), none, none, none, none, money(-20.5), "", 2});

    add("jrb", {"工行", day(2011, 5, 1), money(100), money(0), money(100), "王五", "", "", 1});
    add("jrb", {"工行", day(2011, 6, 1), money(200.5), money(0), money(200.5), "王五", "", "", 2});
    add("jcb", {"工行", day(2011, 5, 1), money(50), money(20), money(30), "", "赵六", "", 1});
    add("jcb", {"现金", day(2011, 5, 9), money(10), none, money(10), "", "赵六", "", 2});

    // Yesterday's entry stands between the two of today, so a date filter has to skip a row in the
    // middle.
    add("rcb", {store::now(), 1, today, "8 30", "开会", "音乐1", 1});
    add("rcb", {store::now(), 2, yesterday, "9 0", "昨天的事", "音乐2", 2});
    add("rcb", {store::now(), 3, today, "9 5", "吃药", "音乐3", 3});

    add("rjb", {day(2011, 12, 7), "第一篇"});
    add("rjb", {day(2011, 12, 8), "第二篇"});

    // The name admin appears twice on purpose: a lookup by name must return both rows.
    add("yhb", {"admin", "pw1", 1});
    add("yhb", {"Guest", "x", 2});
    add("yhb", {"admin", "second", 3});

    add("txb", {true});
    add("systuopanb", {false});
    // The size field leaves out the trailing zero byte: 3 is stored for four bytes.
    add("皮肤选择", {"蓝色", 3, jet::Bytes{1, 2, 3, 0}});
    add("主界面", {"桌面", 2, jet::Bytes{9, 8, 0}});
    add("软件皮肤", {"蓝色", 3, jet::Bytes{1, 2, 3, 0}});
    add("软件皮肤", {"绿色", 2, jet::Bytes{4, 5, 0}});
}

}  // namespace qhtest
