// The desktop page: the ten monthly figures and today's schedule list.
#include <QApplication>
#include <QLabel>
#include <gmock/gmock.h>

#include "shell/clock.h"
#include "shell/desktop_page.h"
#include "shell/main_window.h"
#include "shell/money_text.h"
#include "shell_fixture.h"
#include "support/qt_layout_check.h"

namespace qhtest {
namespace {

// A zero sum and a missing sum both show "0.00元", while a nonzero sum below one has no digit
// before the point: 5000 units give ".50元". 123450 units are 12.345, and the half is rounded up to
// "12.35元".
TEST(MoneyText, FormatsAsTheDesktopLabelsShowIt) {
    // Sums in 1/10000 units of the money type.
    const std::pair<std::optional<int64_t>, const char*> cases[] = {
        {12005000, "1200.50元"}, {5000, ".50元"},          {-200000, "-20.00元"},  {-5000, "-.50元"},
        {0, "0.00元"},           {std::nullopt, "0.00元"}, {123450, "12.35元"},    {10000000000, "1000000.00元"},
    };
    for (const auto& [units, text] : cases) {
        // The conversion keeps an empty entry empty, so moneyYuan is given a sum without a value
        // there and not a Currency of zero; the table has a line for each of the two.
        const auto sum = units ? std::optional(jet::Currency{*units}) : std::nullopt;
        EXPECT_EQ(shell::moneyYuan(sum), QString::fromUtf8(text));
    }
}

// A Currency field is formatted from its 1/10000 units, so sums beyond double precision stay exact.
TEST(MoneyText, FormatsCurrencyExactlyRoundingHalfAwayFromZero) {
    // Two decimals drop the last two digits of the units: 12350 is 1.2350 and becomes "1.24", 49
    // is 0.0049 and becomes ".00", 50 becomes ".01". A negative sum that rounds to zero loses its
    // sign, as -49 shows. INT64_MIN has no positive counterpart in 64 bits, so code that negates
    // the units before formatting would overflow on the last case.
    const std::pair<int64_t, const char*> cases[] = {
        {12345, "1.23"},   {12350, "1.24"},   {-12350, "-1.24"},  {5000, ".50"},   {-5000, "-.50"},
        {49, ".00"},       {-49, ".00"},      {50, ".01"},        {0, ".00"},      {12005000, "1200.50"},
        {INT64_MAX, "922337203685477.58"},    {INT64_MIN, "-922337203685477.58"},
    };
    for (const auto& [units, text] : cases) EXPECT_EQ(shell::formatMoney(jet::Currency{units}), text) << units;
}

// One stored row of a case. The dates are text without zero padding, such as 2010-12-1, and the
// amounts are text that must reach the label as a sum.
struct Record {
    const char* table;
    const char* date;
    const char* amount;
};

// The label becomes the last part of the test's name, so it may hold only letters, digits and
// underscores. The day in today decides which two months the ten expected texts belong to.
struct FiguresCase {
    const char* label;
    QDate today;
    std::vector<Record> records;
    // Label25, 27, 28, 29, 30 (previous month), then Label31 to Label35 (current month).
    std::array<const char*, 10> shown;
};

// A row of each table with the date and amount in their places, the rest empty.
std::vector<std::string> rowOf(const Record& r) {
    // The copy into a std::string makes == compare the letters; on the const char* itself it would
    // compare addresses.
    const std::string table = r.table;
    if (table == "srb" || table == "zcb") return {"1", r.date, "x", "y", r.amount};
    if (table == "ysb") return {r.date, "x", r.amount};
    // Every other table name ends here without an error, so a table with a different layout needs
    // a branch of its own above.
    return {"a", r.date, r.amount};  // jrb, jcb
}

class DesktopFigures : public ShellTest, public ::testing::WithParamInterface<FiguresCase> {};

// The clock and the rows are in place before openMainWindow, because the figures are worked out
// while the window loads and later changes do not reach them.
TEST_P(DesktopFigures, SumsOfThePreviousAndTheCurrentMonth) {
    const FiguresCase& c = GetParam();
    shell::setFixedNow(QDateTime(c.today, QTime(9, 0)));
    for (const auto& r : c.records) folder.addRow(r.table, rowOf(r));
    openMainWindow();
    // Same order as FiguresCase::shown: srb, zcb, ysb, jrb, jcb of the previous month, then the
    // same five of the current one. Label26 is not among the figures.
    const char* labels[10] = {"Label25", "Label27", "Label28", "Label29", "Label30",
                              "Label31", "Label32", "Label33", "Label34", "Label35"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(main->findChild<QLabel*>(labels[i])->text(), QString::fromUtf8(c.shown[i])) << labels[i];
}

const char* z = "0.00元";
// In the January case srb gives 100 + 20.5 = 120.50 for December 2010, while the 999 of December
// 2009 is left out because the year has to match too. The 3 dated 2011-1-31 counts although today
// is 2011-1-5, so a figure covers the whole month and not just the days up to today. Sums of 10
// and -10 show the same text as an empty table.
INSTANTIATE_TEST_SUITE_P(
    Desktop, DesktopFigures,
    ::testing::Values(
        FiguresCase{"JanuaryLooksBackToDecemberOfTheYearBefore",
                    QDate(2011, 1, 5),
                    {{"srb", "2010-12-31", "100"}, {"srb", "2010-12-1", "20.5"}, {"srb", "2011-1-1", "7"},
                     {"zcb", "2009-12-10", "999"}, {"zcb", "2011-1-31", "3"}, {"ysb", "2010-12-15", "50"},
                     {"jrb", "2010-12-2", "1000"}, {"jcb", "2011-1-5", "200"}},
                    {"120.50元", z, "50.00元", "1000.00元", z, "7.00元", "3.00元", z, z, "200.00元"}},
        FiguresCase{"FirstAndLastDayCountOtherYearsDoNot",
                    QDate(2011, 12, 7),
                    {{"srb", "2011-12-1", "1"}, {"srb", "2011-12-31", "2"}, {"srb", "2010-12-15", "40"},
                     {"srb", "2012-1-1", "80"}, {"zcb", "2011-11-1", "5"}, {"zcb", "2011-11-30", "6"},
                     {"zcb", "2011-10-31", "70"}},
                    {z, "11.00元", z, z, z, "3.00元", z, z, z, z}},
        FiguresCase{"HalfZeroAndNegativeSums",
                    QDate(2011, 6, 15),
                    {{"srb", "2011-6-2", "0.25"}, {"srb", "2011-6-3", "0.25"}, {"zcb", "2011-6-4", "10"},
                     {"zcb", "2011-6-5", "-10"}, {"ysb", "2011-6-6", "-20"}, {"jcb", "2011-5-6", "-0.5"}},
                    {z, z, z, z, "-.50元", ".50元", z, "-20.00元", z, z}},
        FiguresCase{"EmptyTablesShowZero", QDate(2011, 6, 15), {}, {z, z, z, z, z, z, z, z, z, z}}),
    [](const auto& info) { return std::string(info.param.label); });

// Every figure shows whole, from a month of 100k records to the largest sum the money type
// holds at two decimals, either sign: in the label's own size or shrunk to fit it.
class DesktopFiguresWhole : public ShellTest {};

// Each figure gets exactly one record, and the records stand in the order of the labels: five
// tables in May, then the same five in June. That is why record i supplies the expected text of
// label i, and why reordering either list breaks the test.
TEST_F(DesktopFiguresWhole, UpToTheLargestSumTheMoneyTypeHolds) {
    shell::setFixedNow(QDateTime(QDate(2011, 6, 15), QTime(9, 0)));
    // In units this is 9223372036854775800, seven below INT64_MAX; one more hundredth would no
    // longer fit the type.
    const char* largest = "922337203685477.58";
    const char* least = "-922337203685477.58";
    const std::vector<Record> records = {
        {"srb", "2011-5-3", largest}, {"zcb", "2011-5-4", "1082961.82"}, {"ysb", "2011-5-5", least},
        {"jrb", "2011-5-6", "99999999.99"}, {"jcb", "2011-5-7", largest}, {"srb", "2011-6-3", least},
        {"zcb", "2011-6-4", largest}, {"ysb", "2011-6-5", "1082961.82"}, {"jrb", "2011-6-6", least},
        {"jcb", "2011-6-7", "-1082961.82"},
    };
    for (const auto& r : records) folder.addRow(r.table, rowOf(r));
    openMainWindow();
    const char* labels[10] = {"Label25", "Label27", "Label28", "Label29", "Label30",
                              "Label31", "Label32", "Label33", "Label34", "Label35"};
    for (int i = 0; i < 10; ++i) {
        auto* label = main->findChild<QLabel*>(labels[i]);
        EXPECT_EQ(label->text(), QString::fromUtf8(records[i].amount) + "元") << labels[i];
    }
    // Pending layout and resize events have to run first, so that layoutFaults measures the window
    // as it finally stands.
    QApplication::processEvents();
    EXPECT_THAT(layoutFaults(main.get()), ::testing::IsEmpty());
}

// These tests set no clock of their own and count on the fixture's day being 2011-12-7.
class ScheduleList : public ShellTest {
protected:
    // The first field is a date as well, the same 2011-12-1 in every row. The list must go by the
    // third field, which is the one that varies here.
    void entry(const char* day, const char* content) {
        folder.addRow("rcb", {"2011-12-1", "1", day, "9 5", content, "音乐1", "1"});
    }
    QString listed() { return main->findChild<QLabel*>("Label36")->text(); }
};

// The numbers count the entries shown and not the stored rows: tomorrow's entry is stored second,
// yet 开会 is listed as 2. Every line ends in \r\n, the last one included.
TEST_F(ScheduleList, ThreeEntriesOfTodayInStoredOrder) {
    entry("2011-12-7", "买菜");
    entry("2011-12-8", "明天的事");
    entry("2011-12-7", "开会");
    entry("2011-12-7", "还书");
    openMainWindow();
    EXPECT_EQ(listed(), "日程 1：买菜\r\n日程 2：开会\r\n日程 3：还书\r\n");
}

TEST_F(ScheduleList, NoEntryToday) {
    entry("2011-12-8", "明天的事");
    openMainWindow();
    EXPECT_EQ(listed(), "您还未添加今日日程！");
}

TEST_F(ScheduleList, TheDesktopLabelRebuildsTheListButKeepsTheFigures) {
    openMainWindow();
    EXPECT_EQ(listed(), "您还未添加今日日程！");
    entry("2011-12-7", "新日程");
    // This row falls in the current month, so Label31 would show 500.00 if the figures were summed
    // again along with the list.
    folder.addRow("srb", {"1", "2011-12-7", "x", "y", "500"});
    main->navigate(7);
    main->navigate(24);
    EXPECT_EQ(listed(), "日程 1：新日程\r\n");
    EXPECT_EQ(main->findChild<QLabel*>("Label31")->text(), "0.00元") << "computed once, at load";
}

}  // namespace
}  // namespace qhtest
