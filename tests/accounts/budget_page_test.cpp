// The budget page: its columns and hooks, the Enter walk, and the desktop's figures of the
// new budgets and loans at the next start.
#include <QLabel>
#include <QLineEdit>

#include "accounts_fixture.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"
#include "shell/desktop_page.h"
#include "shell/main_window.h"
#include "store/paths.h"

namespace qhtest {
namespace {

// Navigation code 5 opens the page under test. The grid and the editor are looked up by control
// name on each call, so no test holds a pointer from an earlier one.
class BudgetTest : public AccountsTest {
protected:
    platform::FlexGrid* ms6() { return grid(QStringLiteral("ms6")); }
    QLineEdit* tx6() { return editor(QStringLiteral("tx6")); }
    void openPage() { main->navigate(5); }
};

TEST_F(BudgetTest, FourEqualColumnsUnderTheirHeaders) {
    openPage();
    const QString headers[] = {"预算日期", "预算项目", "预算金额", "备注"};
    EXPECT_EQ(ms6()->colWidth(0), 300);
    for (int c = 1; c <= 4; ++c) {
        // The quotient is 2753.75 and the expected width is that figure rounded to the nearest
        // twip.
        EXPECT_EQ(ms6()->colWidth(c), 2754) << c;  // (11415 - 400) / 4
        EXPECT_EQ(ms6()->textMatrix(0, c), headers[c - 1]);
    }
    const std::pair<const char*, int> buttons[] = {{"Command16", 240}, {"Command17", 1680}, {"Command18", 3120}};
    for (const auto& [name, left] : buttons) {
        EXPECT_EQ(platform::leftTwips(control(name)), left) << name;
        EXPECT_EQ(platform::topTwips(control(name)), 360) << name;
    }
    // Red marks the label of the open page; the same label is black once the savings page is open.
    EXPECT_EQ(control<QLabel>("Label5")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(BudgetTest, ColumnHooks) {
    openPage();
    struct Case {
        int col;
        bool enabled, calendar, calculator;
    };
    // The order matters: columns 2 and 4, which show no dialog, each follow a column that does, so
    // a dialog left open or an editor left disabled by the previous click would fail here. The
    // direct moves between 1 and 3 check that one dialog replaces the other.
    const Case cases[] = {
        {3, false, false, true}, {2, true, false, false}, {1, true, true, false},
        {3, false, false, true}, {1, true, true, false},  {4, true, false, false},
    };
    for (const Case& c : cases) {
        clickCell(ms6(), 1, c.col);
        EXPECT_EQ(tx6()->isEnabled(), c.enabled) << c.col;
        EXPECT_EQ(calendarShown(), c.calendar) << c.col;
        EXPECT_EQ(calculatorShown(), c.calculator) << c.col;
    }
    // The calculator's number stays in the disabled editor and lands in the cell.
    clickCell(ms6(), 1, 3);
    // On the borrow/lend page the same hand-back enables the editor again; here it must stay
    // disabled.
    calculate(QStringLiteral("1500"));
    EXPECT_EQ(ms6()->textMatrix(1, 3), QStringLiteral("1500"));
    EXPECT_FALSE(tx6()->isEnabled());
    // The frame: both dialogs go and the editor is hidden without writing.
    clickCell(ms6(), 1, 1);
    // The cell is empty before this, so finding it empty after the click shows that the text was
    // dropped.
    tx6()->setText(QStringLiteral("2011-5-1"));
    click(control("Frame8"), QPoint(600, 10));
    EXPECT_FALSE(calendarShown());
    EXPECT_FALSE(tx6()->isVisible());
    EXPECT_TRUE(ms6()->textMatrix(1, 1).isEmpty());
}

TEST_F(BudgetTest, EnterWalkOpensTheCalculatorAndNeverTheCalendar) {
    folder.addRow("ysb", {"2011-5-1", "餐饮", "1500", ""});
    openPage();
    press(QStringLiteral("Command16"));
    // With the row just added, row 1 is no longer the last, so Enter on its remark goes on to
    // column 1 of row 2 instead of ending the walk.
    clickCell(ms6(), 1, 4);
    typeEnter(tx6(), QStringLiteral("早饭钱"));
    EXPECT_EQ(ms6()->row(), 2);
    EXPECT_EQ(ms6()->col(), 1);
    // A click on this column opens the calendar, but arriving by Enter does not.
    EXPECT_FALSE(calendarShown());
    // A date typed by hand.
    typeEnter(tx6(), QStringLiteral("2011-5-20"));
    typeEnter(tx6(), QStringLiteral("书"));
    EXPECT_EQ(ms6()->col(), 3);
    EXPECT_FALSE(tx6()->isEnabled());
    EXPECT_TRUE(calculatorShown());
    EXPECT_FALSE(calendarShown());
    calculate(QStringLiteral("99.5"));
    // The editor is still disabled after the hand-back, so the walk is taken up again with a click
    // on the remark.
    clickCell(ms6(), 2, 4);
    EXPECT_FALSE(calculatorShown());
    typeEnter(tx6(), QStringLiteral("末"));
    EXPECT_FALSE(tx6()->isVisible());
    EXPECT_EQ(main->focusWidget(), ms6());
    // The header and two records: Enter at the last cell adds no row.
    EXPECT_EQ(ms6()->rows(), 3);

    press(QStringLiteral("Command18"));
    EXPECT_EQ(boxTexts(), QStringLiteral("保存成功"));
    // The last field is the record's number in grid order, written by the save.
    EXPECT_EQ(folder.records("ysb"), (std::vector<std::vector<std::string>>{{"2011-5-1", "餐饮", "1500", "早饭钱", "1"},
                                                                          {"2011-5-20", "书", "99.5", "末", "2"}}));
}

// The desktop keeps the figures its start computed; the next start shows the saved ones.
TEST_F(BudgetTest, TheDesktopShowsTheNewSumsAtTheNextStart) {
    // As the main window's load does it.
    auto computeAtStart = [](shell::Form2& window) {
        window.Adodc1().setConnectionString(store::connectionString());
        window.desktop().computeMonthTotals();
    };
    // The tables are still empty, so this window's three figures start at zero.
    computeAtStart(*main);
    auto fill = [this](const QString& grid, const QStringList& cells) {
        // Column 0 is skipped and the cells are written without the editor, so the loan rows below
        // bring their own balance in the fifth cell.
        for (int c = 0; c < cells.size(); ++c) this->grid(grid)->setTextMatrix(1, c + 1, cells[c]);
    };
    openPage();
    // The remark is left out because a save accepts it empty.
    fill("ms6", {"2011-5-2", "餐饮", "1500.5"});
    press(QStringLiteral("Command18"));
    click(control("Image1"));  // money borrowed
    fill("ms1", {"现金", "2011-5-3", "2000", "0", "2000", "张三", "本人"});
    // Both kinds of loan share this grid, and opening the other kind reloads it, so the borrowed
    // row must be saved first.
    press(QStringLiteral("Command3"));
    main->navigate(1);  // money lent
    fill("ms1", {"现金", "2011-5-4", "0.5", "0", "0.5", "本人", "李四"});
    press(QStringLiteral("Command3"));
    ASSERT_EQ(boxTexts(), QStringLiteral("保存成功"));

    const char* labels[] = {"Label33", "Label34", "Label35"};
    main->navigate(24);
    for (const char* label : labels) EXPECT_EQ(control<QLabel>(label)->text(), QStringLiteral("0.00元")) << label;

    // A second window computes its totals from the saved tables, while the first keeps its zeros.
    shell::Form2 next;
    computeAtStart(next);
    // In label order: budget, borrowed, lent. An amount below one has no leading zero, so 0.5
    // reads .50, though an empty total reads 0.00.
    const QString shown[] = {"1500.50元", "2000.00元", ".50元"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(next.findChild<QLabel*>(labels[i])->text(), shown[i]) << labels[i];
}

}  // namespace
}  // namespace qhtest
