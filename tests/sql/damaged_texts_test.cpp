// Every SELECT text with one character dropped or one punctuation mark put in, at every
// place: each gives a result or a clear error, never a crash or a stray exception.
#include <gtest/gtest.h>

#include "sql/fixture_database.h"
#include "store/sql/execute.h"
#include "support/temp_dir.h"

namespace {

// Only SyntaxError and jet::Error count as clear errors. Another exception type leaves attempt
// uncaught and fails the test.
TEST(DamagedTexts, GiveAResultOrAClearError) {
    qhtest::TempDir folder;
    qhtest::makeFixtureDatabase(folder / "data.dll");
    auto db = jet::Database::open((folder / "data.dll").string());
    const std::vector<std::string> texts = {
        "select 项目,sum(金额)as 总金额 from sztjlsb where 时间= '2011-5' group by 项目,人员",
        "select * from rcb where 日程日期= # 2011-12-7 # ",
        "select distinct 收入大类 from srflb",
        "select 项目,sum(金额) as 总金额 from srb where 时间 between ? and ? group by 项目",
        "select [编号] from zcb where (金额 >= 1.5e1 or 项目 <> 'a''b') and 时间 <= #2011/5/2#;",
    };
    const std::vector<jet::Value> parameters = {store::makeDate(2011, 5, 1), "2011-5-31"};
    size_t results = 0, errors = 0;
    auto attempt = [&](const std::string& text) {
        try {
            const auto query = store::sql::parse(text);
            // An inserted ? can raise parameterCount to three while only two values exist. The min
            // keeps the iterator inside the vector, and execute then has to cope with the missing
            // value.
            std::vector<jet::Value> bound(parameters.begin(),
                                          parameters.begin() + std::min(query.parameterCount, parameters.size()));
            store::sql::execute(*db, query, bound);
            ++results;
        } catch (const store::sql::SyntaxError&) {
            ++errors;
        } catch (const jet::Error&) {
            ++errors;
        }
    };
    for (const auto& text : texts) {
        // Positions are bytes, so dropping one inside a Chinese name also feeds the parser broken
        // UTF-8. The last position, at == size(), lies past the text: marks are still inserted
        // there, but a drop would make substr throw.
        for (size_t at = 0; at <= text.size(); ++at) {
            if (at < text.size()) attempt(text.substr(0, at) + text.substr(at + 1));
            for (char mark : std::string("'#()?,;[]*=<-")) attempt(text.substr(0, at) + mark + text.substr(at));
        }
    }
    // Both counters must move, or a parser that refuses or accepts whatever it gets would pass.
    EXPECT_GT(results, 0u);
    EXPECT_GT(errors, 0u);
}

}  // namespace
