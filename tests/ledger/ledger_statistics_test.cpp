// This month's statistics on the ledger page: by item, by person and item, over the work
// table of the last opening.
#include <QLabel>

#include "dialogs/calculator_form.h"
#include "dialogs/input_dialogs.h"
#include "ledger_fixture.h"
#include "platform/flexgrid.h"
#include "shell/main_window.h"

namespace qhtest {
namespace {

using Rows = std::vector<QStringList>;

class LedgerStatisticsTest : public LedgerTest {
protected:
    // The rows differ only in date, item, person and amount; the number is "1" for all of them, so
    // it cannot be what keeps records apart in the grouping.
    void addIncome(const std::string& date, const std::string& item, const std::string& person, const std::string& amount) {
        folder.addRow("srb", {"1", date, item, person, amount, "银行", ""});
    }
};

TEST_F(LedgerStatisticsTest, ViewsOfThisMonth) {
    struct Case {
        const char* what;
        QString option;
        Rows rows;
        QString total;
        QStringList headers;
    };
    // Only the rows of 2011-5 count this month: 100 + 50.5 + 0.5 = 151.00. The 999 of 2011-4-30
    // has the wrong month and the 999 of 2010-5-3 the wrong year, so both parts of the date have
    // to be compared.
    addIncome("2011-5-3", "工资", "公司", "100");
    addIncome("2011-5-19", "工资", "单位", "50.5");
    addIncome("2011-4-30", "工资", "公司", "999");
    addIncome("2010-5-3", "奖金", "公司", "999");
    addIncome("2011-5-1", "利息", "123", "0.5");
    main->navigate(20);
    // By item, 工资 joins two payers, 100 + 50.5 = 150.50; by person they stay two rows. Amounts
    // below one have no leading zero (".50"), and a person whose name is a number is formatted
    // like an amount, "123" becoming "123.00".
    const Case cases[] = {
        {"by item", "Option8", {{"工资", "150.50"}, {"利息", ".50"}}, "本月收入总额为：151.00元",
         {"项目", "本月收入总额"}},
        {"by person", "Option9", {{"公司", "工资", "100.00"}, {"单位", "工资", "50.50"}, {"123.00", "利息", ".50"}},
         "本月人员收入总额为：151.00元", {"收款人", "项目", "本月收入总额"}},
    };
    for (const Case& c : cases) {
        press(c.option);
        platform::FlexGrid* ms2 = grid();
        EXPECT_EQ(gridCells(ms2), c.rows) << c.what;
        EXPECT_EQ(label10(), c.total) << c.what;
        EXPECT_FALSE(ms2->isEnabled());
        for (const char* button : {"Command4", "Command5", "Command6"}) EXPECT_FALSE(control<QWidget>(button)->isEnabled());
        QStringList headers;
        for (int col = 1; col < ms2->cols(); ++col) headers << ms2->textMatrix(0, col);
        EXPECT_EQ(headers, c.headers) << c.what;
        // Both views share out the same total width evenly: 2 x 5508 = 3 x 3672 = 11016.
        const int width = c.headers.size() == 2 ? 5508 : 3672;
        for (int col = 1; col < ms2->cols(); ++col) EXPECT_EQ(ms2->colWidth(col), width) << c.what;
    }
    // Going back to data entry restores the full columns, the enabled grid and the amounts as
    // stored ("100", not "100.00"). The total again covers every record whatever its date: 100 +
    // 50.5 + 999 + 999 + 0.5 = 2149.
    press("Option7");
    EXPECT_EQ(grid()->cols(), 8);
    EXPECT_TRUE(grid()->isEnabled());
    EXPECT_EQ(grid()->textMatrix(1, 5), QStringLiteral("100"));
    EXPECT_EQ(label10(), QStringLiteral("当前收入总额为：2149.00元"));
}

TEST_F(LedgerStatisticsTest, MonthsWithoutRecords) {
    struct Case {
        const char* what;
        std::vector<std::string> dates;
    };
    for (const Case& c : {Case{"none", {}}, Case{"earlier months only", {"2011-4-30", "2010-5-20"}}}) {
        // The folder outlives the loop's rounds, so the table is emptied before each case adds its
        // own dates, and the page is opened again to read them.
        folder.clearTable("zcb");
        for (const std::string& date : c.dates) folder.addRow("zcb", {"1", date, "饭", "我", "10", "现金", ""});
        main->navigate(21);
        for (const char* option : {"Option8", "Option9"}) {
            press(option);
            // With nothing to sum, the label holds the bare amount without its usual lead text,
            // and the grid keeps its header and one blank row.
            EXPECT_EQ(label10(), QStringLiteral("0.00元")) << c.what;
            EXPECT_EQ(grid()->rows(), 2) << c.what;
            EXPECT_EQ(grid()->textMatrix(0, grid()->cols() - 1), QStringLiteral("本月消费总额"));
            for (int col = 1; col < grid()->cols(); ++col) EXPECT_EQ(grid()->textMatrix(1, col), QString());
        }
    }
}

TEST_F(LedgerStatisticsTest, ExpenseSideAndRecordsSavedAfterOpening) {
    folder.addRow("zcb", {"1", "2011-5-2", "饭", "小王", "0.25", "现金", ""});
    folder.addRow("zcb", {"2", "2011-5-3", "饭", "小王", "0.25", "现金", ""});
    main->navigate(21);
    // This record is saved after the page was opened, so both views leave it out and show only
    // 0.25 + 0.25 = .50. Switching between the views does not reload the records.
    folder.addRow("zcb", {"3", "2011-5-4", "车", "小王", "30", "现金", ""});
    press("Option9");
    EXPECT_EQ(gridCells(grid()), (Rows{{"小王", "饭", ".50"}}));
    EXPECT_EQ(label10(), QStringLiteral("本月人员支出总额为：.50元"));
    EXPECT_EQ(grid()->textMatrix(0, 1), QStringLiteral("付款人"));
    press("Option8");
    EXPECT_EQ(label10(), QStringLiteral("本月支出总额为：.50元"));
    // Opening the page again takes in the third record, and 车 appears with 30.00.
    main->navigate(21);
    press("Option8");
    EXPECT_EQ(gridCells(grid()), (Rows{{"饭", ".50"}, {"车", "30.00"}}));
}

TEST_F(LedgerStatisticsTest, DialogsEachViewCloses) {
    folder.addRow("zcb", {"1", "2011-5-2", "饭", "小王", "10", "现金", ""});
    struct Case {
        const char* option;
        bool calendarOpen;
        bool calculatorStays;
    };
    // Option8 closes the calculator only when the calendar is open too; Option9 closes the
    // calendar and leaves the calculator in either case.
    const Case cases[] = {
        {"Option8", false, true},
        {"Option8", true, false},
        {"Option9", false, true},
        {"Option9", true, true},
    };
    for (const Case& c : cases) {
        main->navigate(21);
        dialogs::openCalculator(1);
        if (c.calendarOpen) dialogs::openCalendar(3);
        press(c.option);
        EXPECT_FALSE(calendarShown()) << c.option << c.calendarOpen;
        EXPECT_EQ(calculatorShown(), c.calculatorStays) << c.option << c.calendarOpen;
        EXPECT_FALSE(editor()->isVisible());
    }
    // 录入数据 closes both.
    dialogs::openCalendar(3);
    // The calculator is still shown from the last case above, so only the calendar had to be
    // opened again for this check.
    press("Option7");
    EXPECT_FALSE(calendarShown());
    EXPECT_FALSE(calculatorShown());
}

}  // namespace
}  // namespace qhtest
