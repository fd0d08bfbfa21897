// The database maker and jettool query, run as a developer runs them.
#include <gtest/gtest.h>

#include "sql/fixture_database.h"
#include "store/connection.h"
#include "store/data_control.h"
#include "store/password_hash.h"
#include "store/paths.h"
#include "support/temp_dir.h"

namespace {

// The tools are run from the build tree as separate processes, so they must be built before these
// tests run.
const std::string kNewdb = std::string(QH_BINARY_DIR) + "/tools/newdb/newdb";
const std::string kJettool = std::string(QH_BINARY_DIR) + "/tools/jettool/jettool";

std::string quoted(const std::filesystem::path& p) { return qhtest::shellQuote(p.string()); }

TEST(Newdb, MakesTheSchemaAndAFirstUserWithAPasswordShownOnce) {
    qhtest::TempDir folder;
    // Starting at -1 means that a run which never sets the status cannot pass for success.
    int status = -1;
    const std::string out = qhtest::runCommand(kNewdb + " " + quoted(folder.path()) + " --user 张三 2>&1", &status);
    ASSERT_EQ(status, 0) << out;
    const auto at = out.find("password ");
    ASSERT_NE(at, std::string::npos) << out;
    // "password " is 9 characters long, so the password starts at at + 9, and 12 characters are
    // taken. The assertion above makes sure the word was found before the position is used.
    const std::string password = out.substr(at + 9, 12);

    store::DataControl control;
    control.setConnectionString(store::connectionStringFor((folder / "data.dll").string()));
    control.setRecordSource("select 用户名,用户密码 from yhb");
    control.refresh();
    auto& users = control.recordset();
    ASSERT_EQ(users.recordCount(), 1u);
    users.moveFirst();
    EXPECT_EQ(users.text("用户名"), "张三");
    EXPECT_TRUE(store::isHashedPassword(users.text("用户密码")));
    // The file holds only a hash, so the output of this run is where the password can be read. The
    // two are tied together by verifying one against the other.
    EXPECT_TRUE(store::verifyPassword(password, users.text("用户密码")));
    // The test's own hold on the file ends before other processes open it.
    store::closeAllDatabases();

    const std::string tables = qhtest::runCommand("mdb-tables -1 " + quoted(folder / "data.dll"));
    EXPECT_NE(tables.find("登陆用户记录表"), std::string::npos);

    // A second run leaves the file alone.
    const auto before = std::filesystem::file_size(folder / "data.dll");
    qhtest::runCommand(kNewdb + " " + quoted(folder.path()) + " --password other 2>&1", &status);
    // Status 1 means that a database is already there, and its size must not change. Status 2,
    // below, is for a call without a folder.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(std::filesystem::file_size(folder / "data.dll"), before);
    qhtest::runCommand(kNewdb + " 2>&1", &status);
    EXPECT_EQ(status, 2);
}

TEST(JettoolQuery, PrintsTheResultWithBoundValuesAsCsv) {
    qhtest::TempDir folder;
    qhtest::makeFixtureDatabase(folder / "data.dll");
    int status = -1;
    const std::string file = quoted(folder / "data.dll");
    // The two "?" take the dates in the order given. In the output, text cells are quoted while
    // headings and numbers are not.
    EXPECT_EQ(qhtest::runCommand(kJettool + " query " + file +
                                     " 'select 项目,sum(金额) as 总金额 from srb where 时间 between ? and ? group by 项目'"
                                     " 2011-5-1 2011-5-31",
                                 &status),
              "项目,总金额\n\"工资\",3200.25\n\"奖金\",500.5\n");
    EXPECT_EQ(status, 0);
    // The double quotes are for the shell, so that the value with its apostrophes arrives as one
    // argument. It is bound as data and matches no user, which leaves just the heading line.
    EXPECT_EQ(qhtest::runCommand(kJettool + " query " + file + " 'select 用户名 from yhb where 用户名=?' \"admin' or 'a'='a\""),
              "用户名\n");
    // Sorting is not part of the accepted SQL, so the statement must fail with a message and a
    // non-zero status instead of returning unsorted rows.
    const std::string error = qhtest::runCommand(kJettool + " query " + file + " 'select * from srb order by 金额' 2>&1", &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(error.find("syntax error"), std::string::npos) << error;
}

}  // namespace
