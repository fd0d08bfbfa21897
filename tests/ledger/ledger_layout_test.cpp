// Every page of the ledger, in each of its modes, shows its controls whole inside the main
// window: none cut by an edge, none under another, every caption fitting its control.
#include <QApplication>
#include <gmock/gmock.h>

#include "ledger_fixture.h"
#include "shell/main_window.h"
#include "support/qt_layout_check.h"

namespace qhtest {
namespace {

class LedgerLayout : public LedgerTest {
protected:
    // The rows are stored before a page is opened, so the first navigate already finds them. In
    // the statistics tests 2011-5 counts as the current month; three income rows fall in it and
    // the others in 2011-4, 2011-3 and 2010-12.
    void SetUp() override {
        const std::vector<std::vector<std::string>> income = {
            {"S001", "2011-5-3", "工资", "公司", "6800", "工商银行", "五月工资"},
            {"S002", "2011-5-10", "奖金", "公司", "1200.5", "工商银行", ""},
            {"S003", "2011-5-15", "理财", "基金", "356.78", "招商银行", "分红"},
            {"S004", "2011-4-28", "工资", "公司", "6500", "工商银行", "四月工资"},
            {"S005", "2011-3-28", "工资", "公司", "6500", "工商银行", ""},
            {"S006", "2010-12-20", "兼职", "朋友", "800", "现金", "翻译"},
        };
        for (const auto& row : income) folder.addRow("srb", row);
        const std::vector<std::vector<std::string>> expense = {
            {"Z001", "2011-5-2", "餐饮", "小王", "35.5", "现金", "午餐"},
            {"Z002", "2011-5-6", "交通", "小王", "120", "交通卡", "充值"},
            {"Z003", "2011-5-9", "餐饮", "小李", "68", "现金", ""},
            {"Z004", "2011-5-12", "购物", "小李", "459.9", "信用卡", "衣服"},
            {"Z005", "2011-4-20", "房租", "小王", "1500", "工商银行", ""},
        };
        for (const auto& row : expense) folder.addRow("zcb", row);
        // In each account row the ninth value balances the ones before it: second plus third minus
        // fourth, here 5000 + 13300 - 1500 = 16800. Keep that sum when changing a figure.
        folder.addRow("zhb", {"工商银行", "5000", "13300", "1500", "0", "0", "0", "0", "16800", "", "1"});
        folder.addRow("zhb", {"招商银行", "2000", "356.78", "0", "0", "0", "0", "0", "2356.78", "", "2"});
        folder.addRow("zhb", {"现金", "500", "800", "103.5", "0", "0", "0", "0", "1196.5", "", "3"});
        folder.addRow("zcflb", {"餐饮", "早餐", "zc"});
        folder.addRow("zcflb", {"餐饮", "午餐", "wc"});
        folder.addRow("zcflb", {"交通", "公交", "gj"});
    }

    // Pending events are handled first, so that the controls are measured where the last press or
    // click finally put them. The check covers the whole main window, and a failure names the view
    // and lets the later views run.
    void expectWhole(const char* view) {
        QApplication::processEvents();
        EXPECT_THAT(qhtest::layoutFaults(main.get()), ::testing::IsEmpty()) << view;
    }
};

// The order matters: an option acts on the page opened by the navigate before it, and the category
// page is reached from the expense page.
TEST_F(LedgerLayout, EveryPageShowsItsControlsWhole) {
    main->navigate(20);
    expectWhole("income_page");
    press("Option8");
    expectWhole("income_by_item");
    press("Option9");
    expectWhole("income_by_person");
    main->navigate(21);
    press("CategoryButton");
    clickCell(grid("ms3"), 1, 1);
    expectWhole("category_page");
    main->navigate(12);
    // The chart page is checked once as it opens, before an option is pressed.
    expectWhole("chart_accounts");
    press("Option11");
    expectWhole("chart_income_by_month");
    press("Option12");
    expectWhole("chart_expense_by_month");
    press("Option13");
    expectWhole("chart_income_by_item");
    press("Option15");
    expectWhole("chart_expense_by_item");
}

}  // namespace
}  // namespace qhtest
