// The borrow/lend page: its two openers and the option loads, the totals line, the column
// hooks and the Enter walk, and the balance worked out from the row's amounts.
#include <QLabel>
#include <QLineEdit>

#include "accounts/borrow_lend_page.h"
#include "accounts_fixture.h"
#include "dialogs/input_dialogs.h"
#include "platform/controls.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"
#include "shell/main_window.h"

namespace qhtest {
namespace {

class BorrowLendTest : public AccountsTest {
protected:
    accounts::BorrowLendPage& page() { return *dynamic_cast<accounts::BorrowLendPage*>(main->page("Frame6")); }
    platform::FlexGrid* ms1() { return grid(QStringLiteral("ms1")); }
    QLineEdit* tx1() { return editor(QStringLiteral("tx1")); }
    QString label11() { return control<QLabel>(QStringLiteral("Label11"))->text(); }
    QString caption() { return control<QGroupBox>(QStringLiteral("Frame6"))->title(); }
    void openFromLabel() { main->navigate(1); }
    void openFromIcon() { click(control(QStringLiteral("Image1"))); }
    void addLoan(const std::string& table, const std::string& amount, const std::string& repaid,
                 const std::string& balance, const std::string& account = "现金") {
        folder.addRow(table, {account, "2011-5-1", amount, repaid, balance, "本人", "李四", ""});
    }
};

TEST_F(BorrowLendTest, EachOpenerShowsItsTable) {
    addLoan("jrb", "2000", "0", "2000", "借来的");
    addLoan("jcb", "500", "0", "500", "借出的");
    struct Case {
        bool icon;
        bool borrowed;
        QString caption, amountHeader;
        const char* firstAccount;
        int remarkWidth, gridHeight;
    };
    // The icon first: the grid keeps its design height until the label has opened the page.
    const Case cases[] = {
        {true, true, "借入记录", "借入金额", "借来的", 3200, 5055},
        {false, false, "借出表", "借出金额", "借出的", 2800, 4815},
        {true, true, "借入记录", "借入金额", "借来的", 3200, 4815},
        {true, true, "借入记录", "借入金额", "借来的", 3200, 4815},  // already selected: loaded again
        {false, false, "借出表", "借出金额", "借出的", 2800, 4815},
    };
    for (const Case& c : cases) {
        c.icon ? openFromIcon() : openFromLabel();
        EXPECT_EQ(page().borrowed(), c.borrowed);
        EXPECT_EQ(control<platform::OptionButton>(c.borrowed ? "Option1" : "Option2")->value(), true);
        EXPECT_EQ(control<platform::OptionButton>(c.borrowed ? "Option2" : "Option1")->value(), false);
        EXPECT_EQ(caption(), c.caption);
        EXPECT_EQ(ms1()->textMatrix(0, 3), c.amountHeader);
        EXPECT_EQ(ms1()->textMatrix(1, 1), QString::fromUtf8(c.firstAccount));
        EXPECT_EQ(ms1()->colWidth(8), c.remarkWidth);
        EXPECT_EQ(platform::heightTwips(ms1()), c.gridHeight);
        EXPECT_EQ(main->activeNavCode(), 1);
        EXPECT_EQ(control<QLabel>("Label1")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_TRUE(control<QWidget>("Frame6")->isVisible());
    }
    // Another record lent since: the opener shows it and its total afresh.
    addLoan("jcb", "30", "0", "30", "新的");
    openFromLabel();
    EXPECT_EQ(ms1()->rows(), 3);
    EXPECT_EQ(label11(), QStringLiteral("当前借出总额为：530.00元 ，已还金额为：.00 元，目前余额为530.00 元"));
}

TEST_F(BorrowLendTest, TheOptionsLoadTheirTablesAndDropUnsavedEdits) {
    addLoan("jrb", "10", "0", "10", "借来的");
    openFromLabel();
    ms1()->setTextMatrix(1, 1, QStringLiteral("没保存"));
    press(QStringLiteral("Option1"));
    EXPECT_EQ(caption(), QStringLiteral("借入记录"));
    EXPECT_EQ(ms1()->textMatrix(1, 1), QStringLiteral("借来的"));
    EXPECT_EQ(label11(), QStringLiteral("当前借入总额为：10.00元 "));
    press(QStringLiteral("Option2"));
    EXPECT_EQ(caption(), QStringLiteral("借出表"));
    EXPECT_TRUE(ms1()->textMatrix(1, 1).isEmpty());
    EXPECT_EQ(label11(), QStringLiteral("当前借出总额为：0.00元"));
}

TEST_F(BorrowLendTest, OpenersCloseTheDialogs) {
    openFromLabel();
    clickCell(ms1(), 1, 2);
    ASSERT_TRUE(calendarShown());
    openFromIcon();
    EXPECT_FALSE(calendarShown());
    clickCell(ms1(), 1, 3);
    ASSERT_TRUE(calculatorShown());
    openFromLabel();
    EXPECT_FALSE(calculatorShown());
    EXPECT_FALSE(tx1()->isVisible());
}

TEST_F(BorrowLendTest, TotalsLine) {
    struct Loan {
        const char* amount;
        const char* repaid;
        const char* balance;
    };
    struct Case {
        bool borrowed;
        std::vector<Loan> loans;
        QString line;
    };
    const Case cases[] = {
        {true, {}, "当前借入总额为：0.00元"},
        {false, {}, "当前借出总额为：0.00元"},
        {true, {{"0.5", "0", "0.5"}}, "当前借入总额为：.50元 "},
        {true, {{"1200.25", "0", "0"}, {"0.25", "", ""}}, "当前借入总额为：1200.50元 "},
        {true, {{"-20", "0", "-20"}}, "当前借入总额为：-20.00元 "},
        {false, {{"500", "0", "500"}}, "当前借出总额为：500.00元 ，已还金额为：.00 元，目前余额为500.00 元"},
        {false, {{"300", "100.5", "199.5"}, {"0.5", "0.5", "0"}},
         "当前借出总额为：300.50元 ，已还金额为：101.00 元，目前余额为199.50 元"},
        // Only the first sum decides.
        {false, {{"100", "10", "90"}, {"-100", "0", "5"}}, "当前借出总额为：0.00元"},
        // A sum with no value shows as nothing.
        {false, {{"80", "", ""}}, "当前借出总额为：80.00元 ，已还金额为： 元，目前余额为 元"},
    };
    for (const Case& c : cases) {
        folder.clearTable("jrb");
        folder.clearTable("jcb");
        for (const Loan& loan : c.loans) addLoan(c.borrowed ? "jrb" : "jcb", loan.amount, loan.repaid, loan.balance);
        c.borrowed ? openFromIcon() : openFromLabel();
        EXPECT_EQ(label11(), c.line) << c.line.toStdString();
    }
    // 增加, 删除 and 保存 leave the line as the load made it.
    clickCell(ms1(), 1, 1);
    typeEnter(tx1(), QStringLiteral("账户"));
    press(QStringLiteral("Command3"));
    press(QStringLiteral("Command1"));
    EXPECT_EQ(label11(), cases[std::size(cases) - 1].line);
}

// Enter walks the row: the calendar on the date, the amounts typed, the balance worked out
// and its editor disabled; at the last cell the editor goes and no row is added.
TEST_F(BorrowLendTest, EnterWalk) {
    addLoan("jcb", "1", "0", "1");
    openFromLabel();
    press(QStringLiteral("Command1"));
    clickCell(ms1(), 2, 1);
    typeEnter(tx1(), QStringLiteral("银行"));
    EXPECT_EQ(ms1()->col(), 2);
    EXPECT_TRUE(calendarShown());
    EXPECT_TRUE(tx1()->isEnabled());
    pickDay(9);
    EXPECT_EQ(ms1()->textMatrix(2, 2), QStringLiteral("2011-5-9"));
    EXPECT_EQ(main->focusWidget(), tx1());
    pressKey(tx1(), Qt::Key_Return);
    EXPECT_EQ(ms1()->col(), 3);
    EXPECT_FALSE(calculatorShown());  // Enter never opens the calculator
    EXPECT_TRUE(tx1()->isEnabled());
    typeEnter(tx1(), QStringLiteral("500"));
    EXPECT_EQ(ms1()->textMatrix(2, 5), QStringLiteral(" 500"));
    typeEnter(tx1(), QStringLiteral("120.5"));
    EXPECT_EQ(ms1()->col(), 5);
    EXPECT_EQ(tx1()->text(), QStringLiteral(" 379.5"));
    EXPECT_FALSE(tx1()->isEnabled());
    EXPECT_EQ(main->focusWidget(), ms1());

    clickCell(ms1(), 2, 6);
    EXPECT_TRUE(tx1()->isEnabled());
    typeEnter(tx1(), QStringLiteral("本人"));
    typeEnter(tx1(), QStringLiteral("张三"));
    typeEnter(tx1(), QStringLiteral("备注"));
    EXPECT_EQ(ms1()->col(), 8);
    EXPECT_FALSE(tx1()->isVisible());
    EXPECT_EQ(main->focusWidget(), ms1());
    EXPECT_EQ(ms1()->rows(), 3);

    // Column 8 of a row that is not the last goes on at column 1 of the next.
    clickCell(ms1(), 1, 8);
    typeEnter(tx1(), QString());
    EXPECT_EQ(ms1()->row(), 2);
    EXPECT_EQ(ms1()->col(), 1);
    EXPECT_EQ(main->focusWidget(), tx1());

    press(QStringLiteral("Command3"));
    EXPECT_EQ(boxTexts(), QStringLiteral("保存成功"));
    EXPECT_EQ(folder.records("jcb")[1],
              (std::vector<std::string>{"银行", "2011-5-9", "500", "120.5", "379.5", "本人", "张三", "备注", "2"}));
}

TEST_F(BorrowLendTest, ColumnHooks) {
    openFromLabel();
    struct Case {
        int col;
        bool enabled, calendar, calculator;
    };
    const Case cases[] = {
        {2, true, true, false},  {3, false, false, true}, {4, false, false, true}, {5, false, false, false},
        {1, true, false, false}, {4, false, false, true}, {2, true, true, false},  {8, true, false, false},
    };
    for (const Case& c : cases) {
        clickCell(ms1(), 1, c.col);
        EXPECT_EQ(tx1()->isEnabled(), c.enabled) << c.col;
        EXPECT_EQ(calendarShown(), c.calendar) << c.col;
        EXPECT_EQ(calculatorShown(), c.calculator) << c.col;
        EXPECT_TRUE(tx1()->isVisible());
    }
    // A click on the editor over column 5 keeps it disabled; over column 2 the calendar again.
    clickCell(ms1(), 1, 5);
    page().gridPage().editor().editorClick();
    EXPECT_FALSE(tx1()->isEnabled());
    clickCell(ms1(), 1, 2);
    dialogs::unloadCalendar();
    page().gridPage().editor().editorClick();
    EXPECT_TRUE(calendarShown());
    // A click on the frame closes both dialogs and drops the editor.
    clickCell(ms1(), 1, 3);
    click(control("Frame6"), QPoint(600, 10));
    EXPECT_FALSE(calculatorShown());
    EXPECT_FALSE(tx1()->isVisible());
}

// The balance follows the row's amounts however they are written, and only then.
TEST_F(BorrowLendTest, BalanceIsWorkedOutWhenAnAmountIsWritten) {
    addLoan("jcb", "1000", "200", "999");
    openFromLabel();
    // Loaded: the stored balance stays, also when other cells are written.
    EXPECT_EQ(ms1()->textMatrix(1, 5), QStringLiteral("999"));
    clickCell(ms1(), 1, 6);
    typeEnter(tx1(), QStringLiteral("他人"));
    EXPECT_EQ(ms1()->textMatrix(1, 5), QStringLiteral("999"));

    // The calculator's number on the repaid column: the editor usable again, the balance new.
    clickCell(ms1(), 1, 4);
    EXPECT_FALSE(tx1()->isEnabled());
    calculate(QStringLiteral("250"));
    EXPECT_EQ(ms1()->textMatrix(1, 4), QStringLiteral("250"));
    EXPECT_TRUE(tx1()->isEnabled());
    EXPECT_EQ(main->focusWidget(), tx1());
    EXPECT_TRUE(calculatorShown());
    EXPECT_EQ(ms1()->textMatrix(1, 5), QStringLiteral(" 750"));

    // Typed after the hand-back and taken by the window's background click.
    tx1()->setText(QStringLiteral("1,000"));
    click(main.get(), QPoint(5, 5));
    EXPECT_EQ(ms1()->textMatrix(1, 5), QStringLiteral(" 999"));
    EXPECT_EQ(main->focusWidget(), ms1());

    // Enter on the amount; repaid past the amount gives a minus sign.
    clickCell(ms1(), 1, 3);
    calculate(QStringLiteral("0.5"));
    pressKey(tx1(), Qt::Key_Return);
    EXPECT_EQ(ms1()->textMatrix(1, 5), QStringLiteral("-.5"));
    EXPECT_EQ(tx1()->text(), QStringLiteral("1,000"));

    // Esc writes nothing and so changes no balance.
    clickCell(ms1(), 1, 3);
    calculate(QStringLiteral("7"));
    clickCell(ms1(), 1, 4);
    tx1()->setText(QStringLiteral("3"));
    pressKey(tx1(), Qt::Key_Escape);
    EXPECT_EQ(ms1()->textMatrix(1, 5), QStringLiteral(" 6"));
}

// A file without the lent table: the load says so once, and no totals query follows it.
std::vector<jet::TableSpec> withoutLentTable() {
    std::vector<jet::TableSpec> tables = store::schemaTables();
    std::erase_if(tables, [](const jet::TableSpec& table) { return table.name == "jcb"; });
    return tables;
}

class BorrowLendOnAForeignFile : public AccountsTest {
protected:
    BorrowLendOnAForeignFile() : AccountsTest(withoutLentTable()) {}
};

TEST_F(BorrowLendOnAForeignFile, AMissingTableIsReportedOnce) {
    main->navigate(1);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(control<QWidget>("Frame6")->isVisible());
    press(QStringLiteral("Option1"));
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label11"))->text(), QStringLiteral("当前借入总额为：0.00元"));
}

}  // namespace
}  // namespace qhtest
