// The income and expense page in entry mode: opening, the work table, the totals, 增加,
// 删除, 保存 and the Enter walk with the calendar and the calculator.
#include <QLabel>
#include <QLineEdit>

#include "dialogs/calculator_form.h"
#include "dialogs/calendar_form.h"
#include "dialogs/input_dialogs.h"
#include "dialogs/input_targets.h"
#include "ledger/ledger_page.h"
#include "ledger_fixture.h"
#include "platform/flexgrid.h"
#include "shell/main_window.h"
#include "support/peer_readers.h"

namespace qhtest {
namespace {

using Rows = std::vector<QStringList>;

// The message a save must give when a cell other than 备注 is empty. The line break is part of the
// text, so a comparison needs it exactly as written here.
const QString kIncomplete = QStringLiteral("为了保存信息的完整性，\r\n除备注信息外记录内容不能为空！");

// Tests fill srb for income or zcb for expenses, open a side, edit the grid by clicks and Enter or
// by setting cells, and save with Command6. Opening a side loads the grid, rebuilds the work table
// sztjlsb and writes the total into label 10. Grid edits reach the ledger table at the save, but
// deleting a saved row reaches it at once. The calendar and calculator forms open and close as the
// current cell changes.
class LedgerEntryTest : public LedgerTest {
protected:
    ledger::LedgerPage& page() { return *dynamic_cast<ledger::LedgerPage*>(main->page(QStringLiteral("Frame2"))); }
    void openExpense() { main->navigate(21); }
    void openIncome() { main->navigate(20); }
    // Takes the first five columns in their table order; the account is fixed as 现金, and the
    // remark comes last and may be left out.
    void addExpense(const std::string& no, const std::string& date, const std::string& item, const std::string& person,
                    const std::string& amount, const std::string& note = "") {
        folder.addRow("zcb", {no, date, item, person, amount, "现金", note});
    }
};

TEST_F(LedgerEntryTest, RecordingAnExpenseEndToEnd) {
    addExpense("A1", "2011-5-1", "早餐", "小李", "12.5");
    main->findChild<QWidget*>(QStringLiteral("Label2(1)"));
    openExpense();
    EXPECT_EQ(label10(), QStringLiteral("当前支出总额为：12.50元 "));
    EXPECT_EQ(page().ledgerMode(), 0);
    EXPECT_EQ(control<QWidget>("Frame2")->property("title").toString(), QStringLiteral("支出记录"));

    platform::FlexGrid* ms2 = grid();
    press("Command4");
    // Asserted, because the rest of the test types into row 2: the heading, A1 and the new row
    // make 3.
    ASSERT_EQ(ms2->rows(), 3);
    clickCell(ms2, 2, 1);
    typeEnter(editor(), "A2");
    ASSERT_EQ(ms2->col(), 2);
    ASSERT_TRUE(calendarShown());
    dialogs::Form1* calendar = dialogs::calendarForm();
    // May 2011 starts on a Sunday: day 7 is the seventh cell.
    calendar->Label3_Click(6);
    calendar->Label3_DblClick(6);
    EXPECT_FALSE(calendarShown());
    EXPECT_EQ(ms2->textMatrix(2, 2), QStringLiteral("2011-5-7"));
    EXPECT_EQ(editor()->text(), QStringLiteral("2011-5-7"));

    // The calendar's pick filled the date but did not move on, so the walk to the next columns is
    // taken up again with a click.
    clickCell(ms2, 2, 3);
    typeEnter(editor(), "午餐");
    typeEnter(editor(), "小王");
    ASSERT_EQ(ms2->col(), 5);
    ASSERT_TRUE(calculatorShown());
    // While the calculator is open the amount comes from it alone: the editor is disabled and the
    // result goes straight into the cell.
    EXPECT_FALSE(editor()->isEnabled());
    dialogs::Form9* calculator = dialogs::calculatorForm();
    // Key 10 is the decimal point, so the keys read 25.5, and adding 1 gives the 26.5 expected in
    // the cell.
    for (int key : {2, 5, 10, 5}) calculator->Command1_Click(key);  // 25.5
    calculator->Command2_Click(0);                                  // +
    calculator->Command1_Click(1);                                  // 1
    calculator->Command3_Click();                                   // =
    EXPECT_EQ(ms2->textMatrix(2, 5), QStringLiteral("26.5"));
    clickCell(ms2, 2, 6);
    EXPECT_FALSE(calculatorShown());
    typeEnter(editor(), "现金");

    press("Command6");
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("保存成功"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("保存提示"));
    EXPECT_EQ(boxes.last().style, 64);

    // The save numbers the records itself, from 1 in grid order. The numbers typed by the user, A1
    // and A2, are kept in a separate column, as the export below shows.
    EXPECT_EQ(folder.column("zcb", "区别"), (std::vector<std::string>{"1", "2"}));
    // Exports the table from the data file itself, so the check does not rest on the page's own
    // reading. The date is stored as a full date and time, and the amount is written without
    // quotes, as a number.
    const std::string exported = mdbExport(folder.path() / "data.dll", "zcb");
    EXPECT_NE(exported.find("\"A2\",\"2011-05-07 00:00:00\",\"午餐\",\"小王\",26.5"), std::string::npos) << exported;
    EXPECT_NE(exported.find("\"A1\",\"2011-05-01 00:00:00\",\"早餐\",\"小李\",12.5"), std::string::npos) << exported;
}

TEST_F(LedgerEntryTest, EmptyIncomeTableOpensOnOneEmptyRow) {
    // A leftover of an earlier opening. With no income to load, the work table must still be
    // emptied, or statistics would count the old record.
    folder.addRow("sztjlsb", {"2011-5", "1", "旧", "1", "旧人"});
    openIncome();
    EXPECT_EQ(gridCells(grid()), (Rows{{"", "", "", "", "", "", ""}}));
    EXPECT_EQ(label10(), QStringLiteral("当前收入总额为：0.00元"));
    EXPECT_EQ(folder.rowCount("sztjlsb"), 0u);
    EXPECT_EQ(grid()->textMatrix(0, 4), QStringLiteral("收款人"));
    EXPECT_EQ(control<QWidget>("Frame2")->property("title").toString(), QStringLiteral("收入记录"));
    press("Option8");
    press("Option7");
    EXPECT_EQ(label10(), QStringLiteral("当前收入总额为：0.00元"));
}

TEST_F(LedgerEntryTest, TotalsInBothFormats) {
    // The line has two formats. On opening it ends in a blank and has no zero before the point, as
    // in ".50元 "; when written again it reads "0.50元". A sum of exactly zero, such as 5 and -5, is
    // "0.00元" without the blank in both.
    struct Case {
        std::vector<std::string> amounts;
        QString afterOpening, afterEntry;
    };
    const Case cases[] = {
        {{"1200.5"}, "当前支出总额为：1200.50元 ", "当前支出总额为：1200.50元"},
        {{"0.25", "0.25"}, "当前支出总额为：.50元 ", "当前支出总额为：0.50元"},
        {{"0.1", "0.1", "0.1"}, "当前支出总额为：.30元 ", "当前支出总额为：0.30元"},
        {{"5", "-5"}, "当前支出总额为：0.00元", "当前支出总额为：0.00元"},
        {{"-20.5"}, "当前支出总额为：-20.50元 ", "当前支出总额为：-20.50元"},
    };
    for (const Case& c : cases) {
        // Clears the amounts of the case before, which would otherwise be added to this one's
        // total.
        folder.clearTable("zcb");
        for (const std::string& amount : c.amounts) addExpense("1", "2011-5-2", "饭", "我", amount);
        openExpense();
        EXPECT_EQ(label10(), c.afterOpening) << c.amounts[0];
        // Switching away with Option8 and back with Option7 makes the page write the line again,
        // now in the second format.
        press("Option8");
        press("Option7");
        EXPECT_EQ(label10(), c.afterEntry) << c.amounts[0];
    }
}

TEST_F(LedgerEntryTest, WorkTableHoldsTheSideOpenedLast) {
    folder.addRow("srb", {"1", "2011-5-7", "工资", "公司", "100", "银行", ""});
    addExpense("1", "2011-5-7", "午饭", "小王", "20");
    addExpense("2", "2010-12-31", "礼物", "小李", "30.25");
    addExpense("3", "2011-10-1", "车票", "小王", "7");
    openIncome();
    // Opening the other side replaces this record instead of adding to it: afterwards 公司 is gone
    // and the three expenses are there.
    EXPECT_EQ(folder.column("sztjlsb", "人员"), std::vector<std::string>{"公司"});
    openExpense();
    // The day is cut off and the month gets no leading zero, so 2011-5-7 becomes "2011-5". Records
    // stay in ledger order, one for each expense, without being summed by month.
    EXPECT_EQ(folder.column("sztjlsb", "时间"), (std::vector<std::string>{"2011-5", "2010-12", "2011-10"}));
    EXPECT_EQ(folder.column("sztjlsb", "人员"), (std::vector<std::string>{"小王", "小李", "小王"}));
    EXPECT_EQ(folder.column("sztjlsb", "项目"), (std::vector<std::string>{"午饭", "礼物", "车票"}));
    EXPECT_EQ(folder.column("sztjlsb", "金额"), (std::vector<std::string>{"20", "30.25", "7"}));
    EXPECT_EQ(folder.column("sztjlsb", "区别"), (std::vector<std::string>{"1", "2", "3"}));
    // 20 + 30.25 + 7 = 57.25. Unlike the work table, the totals are kept per side, so the income
    // figure is still there after expenses are opened.
    EXPECT_FLOAT_EQ(page().expenseTotal(), 57.25f);
    EXPECT_FLOAT_EQ(page().incomeTotal(), 100.0f);
}

TEST_F(LedgerEntryTest, AddAndDeleteRows) {
    addExpense("1", "2011-5-2", "饭", "我", "10");
    openExpense();
    platform::FlexGrid* ms2 = grid();

    // The last row has content: a row is added; the new one is empty: refused.
    press("Command4");
    EXPECT_EQ(ms2->rows(), 3);
    press("Command4");
    EXPECT_EQ(ms2->rows(), 3);
    EXPECT_EQ(boxes.last().text, QStringLiteral("当前有一条空记录"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("温馨提示"));

    // Only 备注 filled still counts as content.
    ms2->setTextMatrix(2, 7, "只有备注");
    press("Command4");
    EXPECT_EQ(ms2->rows(), 4);

    // 删除 of rows never saved removes them from the grid only.
    ms2->setRow(3);
    press("Command5");
    EXPECT_EQ(boxes.last().text, QStringLiteral("是否需要删除?"));
    EXPECT_EQ(boxes.last().style, 65);
    EXPECT_EQ(ms2->rows(), 3);
    EXPECT_EQ(folder.rowCount("zcb"), 1u);

    // Cancel changes nothing.
    boxes.answer(platform::MsgResult::Cancel);
    ms2->setRow(1);
    press("Command5");
    EXPECT_EQ(ms2->rows(), 3);
    EXPECT_EQ(folder.rowCount("zcb"), 1u);

    // The lower row goes first, so the saved expense is still row 1 afterwards. Deleting it
    // removes its record as well, and the grid keeps one empty row instead of shrinking to its
    // heading.
    ms2->setRow(2);
    press("Command5");
    ms2->setRow(1);
    press("Command5");
    EXPECT_EQ(folder.rowCount("zcb"), 0u);
    EXPECT_EQ(gridCells(ms2), (Rows{{"", "", "", "", "", "", ""}}));
}

TEST_F(LedgerEntryTest, SaveChecksEveryCellButTheRemark) {
    addExpense("1", "2011-5-2", "饭", "我", "10", "备注");
    openExpense();
    platform::FlexGrid* ms2 = grid();
    struct Case {
        int emptyCol;  // 0: none
        bool saved;
    };
    // The case that saves must stay last, since it leaves a second record in zcb and the refused
    // cases expect to find one.
    for (const Case c : {Case{1, false}, Case{2, false}, Case{5, false}, Case{6, false}, Case{7, true}}) {
        // Opening again reloads the grid from the table and drops the row a refused save left
        // behind, so Command4 adds the new row as row 2 each time.
        openExpense();
        press("Command4");
        // The list counts from 0 and grid columns from 1, hence cells[col - 1]. The case's column
        // is written empty instead.
        const QStringList cells{"2", "2011-5-3", "水果", "我", "8.8", "现金", ""};
        for (int col = 1; col <= 7; ++col)
            ms2->setTextMatrix(2, col, col == c.emptyCol ? QString() : cells[col - 1]);
        press("Command6");
        EXPECT_EQ(boxes.last().text, c.saved ? QStringLiteral("保存成功") : kIncomplete) << c.emptyCol;
        EXPECT_EQ(boxes.last().title, c.saved ? QStringLiteral("保存提示") : QStringLiteral("输入提示"));
        // A refused save must write nothing at all, not even the complete first row anew beside
        // the old one: the count stays 1.
        EXPECT_EQ(folder.rowCount("zcb"), c.saved ? 2u : 1u) << c.emptyCol;
    }
    EXPECT_EQ(folder.column("zcb", "金额"), (std::vector<std::string>{"10", "8.8"}));
    // The total line keeps the figure of the opening.
    EXPECT_EQ(label10(), QStringLiteral("当前支出总额为：10.00元 "));
}

TEST_F(LedgerEntryTest, ALedgerOfMoreThan32767RowsIsSaved) {
    openExpense();
    platform::FlexGrid* ms2 = grid();
    // Well beyond 32767, the largest signed 16-bit number, so a row counter or record number of
    // that size could not reach the end.
    constexpr int kRows = 40000;
    ms2->setRows(kRows + 1);
    const QStringList cells{"", "2011-5-3", "水果", "我", "8.8", "现金"};
    for (int r = 1; r <= kRows; ++r)
        for (int col = 1; col <= 6; ++col) ms2->setTextMatrix(r, col, col == 1 ? QString::number(r) : cells[col - 1]);
    press("Command6");
    EXPECT_EQ(boxes.last().text, QStringLiteral("保存成功"));
    const std::vector<std::string> numbers = folder.column("zcb", "区别");
    // Asserted before back() is read, which needs a list that is not empty. The last number shows
    // that the count ran on to 40000 without wrapping.
    ASSERT_EQ(numbers.size(), size_t(kRows));
    EXPECT_EQ(numbers.back(), "40000");
}

TEST_F(LedgerEntryTest, EnterWalksWithTheDialogs) {
    addExpense("1", "2011-5-2", "饭", "我", "10");
    openExpense();
    platform::FlexGrid* ms2 = grid();
    QLineEdit* tx2 = editor();

    clickCell(ms2, 1, 1);
    EXPECT_TRUE(tx2->isVisible());
    // Enter in column 1 leads to the date column, which opens the calendar but leaves the editor
    // usable: the date can be typed as well, and Enter then closes the calendar.
    typeEnter(tx2, "1");
    EXPECT_EQ(ms2->col(), 2);
    EXPECT_TRUE(calendarShown());
    EXPECT_EQ(dialogs::DatePickTarget, 3);
    typeEnter(tx2, "2011-5-2");
    EXPECT_FALSE(calendarShown());
    typeEnter(tx2, "饭");
    EXPECT_EQ(ms2->col(), 4);
    EXPECT_TRUE(tx2->isEnabled());
    typeEnter(tx2, "我");
    EXPECT_EQ(ms2->col(), 5);
    EXPECT_TRUE(calculatorShown());
    EXPECT_EQ(dialogs::CalcTarget, 1);
    // The amount column differs from the date column here: the editor is disabled, so Enter cannot
    // lead on and the walk resumes with a click on another cell.
    EXPECT_FALSE(tx2->isEnabled());
    EXPECT_FALSE(tx2->hasFocus());
    pressKey(tx2, Qt::Key_Return);  // a disabled editor takes no key
    clickCell(ms2, 1, 6);
    EXPECT_FALSE(calculatorShown());
    EXPECT_TRUE(tx2->isEnabled());
    typeEnter(tx2, "现金");
    typeEnter(tx2, "备注");
    // Column 7 of the last row: the editor hides and the grid has the focus; no row is added.
    EXPECT_FALSE(tx2->isVisible());
    EXPECT_EQ(ms2->rows(), 2);
    // Each text typed was the one already there, apart from the remark, so a walk that wrote into
    // a wrong column would show up here.
    EXPECT_EQ(gridCells(ms2), (Rows{{"1", "2011-5-2", "饭", "我", "10", "现金", "备注"}}));
}

TEST_F(LedgerEntryTest, FrameAndBackgroundClicks) {
    addExpense("1", "2011-5-2", "饭", "我", "10");
    openExpense();
    platform::FlexGrid* ms2 = grid();
    clickCell(ms2, 1, 3);
    // Set without Enter, so the text is in the editor but not yet in the cell. The two clicks
    // treat it differently: frameClick drops it and 饭 stays, while backgroundClick below writes it
    // into the cell.
    editor()->setText("面条");
    page().frameClick();
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(ms2->textMatrix(1, 3), QStringLiteral("饭"));

    // The date column opens the calendar with the editor, and frameClick has to close that too.
    clickCell(ms2, 1, 2);
    EXPECT_TRUE(calendarShown());
    page().frameClick();
    EXPECT_FALSE(calendarShown());

    clickCell(ms2, 1, 3);
    editor()->setText("面条");
    page().backgroundClick();
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(ms2->textMatrix(1, 3), QStringLiteral("面条"));
}

}  // namespace
}  // namespace qhtest
