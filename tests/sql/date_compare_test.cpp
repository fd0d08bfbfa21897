// Dates before 1899-12-30 count the day backwards and the time of day forwards
// (-1.25 is 1899-12-29 06:00): they compare by the moment they stand for.
#include <gtest/gtest.h>

#include "store/jet/database.h"
#include "store/jet/value_text.h"
#include "store/sql/compare.h"
#include "store/sql/execute.h"
#include "support/temp_dir.h"

namespace {

using jet::DateTime;
using store::sql::compareValues;

// A DateTime is a day number whose whole part carries the sign, while the fraction adds time
// forwards from that day's midnight. So -1.25, -1.5 and -1.75 are 06:00, 12:00 and 18:00 of one
// day, and plain numeric order would reverse them.
TEST(DateCompare, TimesWithinADayBeforeTheEpochGoForward) {
    const DateTime dayBeforeEvening{-2.75}, morning{-1.25}, noon{-1.5}, evening{-1.75}, epoch{0.0}, epochNoon{-0.5};
    const std::vector<DateTime> ascending = {dayBeforeEvening, morning, noon, evening, epoch, epochNoon, DateTime{1.25}};
    // Each pair is compared both ways round and with itself, so the sign must flip when the
    // operands swap.
    for (size_t i = 0; i < ascending.size(); ++i)
        for (size_t j = 0; j < ascending.size(); ++j)
            EXPECT_EQ(compareValues(ascending[i], ascending[j]), i < j ? -1 : i > j ? 1 : 0)
                << jet::formatDate(ascending[i]) << " against " << jet::formatDate(ascending[j]);
    // Day 0 has no sign of its own: 0.5 and -0.5 both stand for 1899-12-30 12:00.
    EXPECT_EQ(compareValues(DateTime{0.5}, epochNoon), 0);
    // Text compared with a date is read as a date first; 13:00 falls between -1.5 (12:00) and
    // -1.75 (18:00).
    EXPECT_GT(compareValues(jet::Value("1899-12-29 13:00"), noon), 0);
    EXPECT_LT(compareValues(jet::Value("1899-12-29 13:00"), evening), 0);
}

TEST(DateCompare, WhereAndBetweenSelectByTheMoment) {
    qhtest::TempDir dir;
    const std::string file = (dir / "data.dll").string();
    jet::Database::create(file, {{"t", {{"名", jet::ColumnType::Text, 10}, {"时间", jet::ColumnType::DateTime}}}});
    auto db = jet::Database::open(file);
    for (int hour : {2, 6, 11, 13, 18, 23}) db->table("t").insert({std::to_string(hour), jet::makeDate(1899, 12, 29, hour)});
    auto names = [&](const std::string& text, std::vector<jet::Value> parameters) {
        auto result = store::sql::execute(*db, store::sql::parse(text), parameters);
        std::string out;
        for (size_t r = 0; r < result.rows; ++r) out += jet::formatValue(result.cells[r]) + " ";
        return out;
    };
    const jet::Value noon = jet::makeDate(1899, 12, 29, 12), evening = jet::makeDate(1899, 12, 29, 20);
    // Noon is -1.5 and 13:00 is about -1.54, so a numeric comparison would select 13, 18 and 23
    // here.
    EXPECT_EQ(names("select 名 from t where 时间 < ?", {noon}), "2 6 11 ");
    EXPECT_EQ(names("select 名 from t where 时间 >= ?", {noon}), "13 18 23 ");
    // The upper bound, 20:00, is about -1.83 and numerically below the lower one; compared as
    // numbers, this range would be empty.
    EXPECT_EQ(names("select 名 from t where 时间 between ? and ?", {noon, evening}), "13 18 ");
    EXPECT_EQ(names("select 名 from t where 时间 between #1899-12-29 5:00# and #1899-12-29 12:00#", {}), "6 11 ");
}

}  // namespace
