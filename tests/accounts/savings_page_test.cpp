// The savings accounts page: its opener, its columns, the balance rule walked with Enter, and
// 增加 with what the editor holds.
#include <QLabel>
#include <QLineEdit>

#include "accounts_fixture.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"
#include "shell/main_window.h"

namespace qhtest {
namespace {

class SavingsTest : public AccountsTest {
protected:
    platform::FlexGrid* ms7() { return grid(QStringLiteral("ms7")); }
    QLineEdit* tx7() { return editor(QStringLiteral("tx7")); }
    void openPage() { main->navigate(6); }
    QString balance(int row = 1) { return ms7()->textMatrix(row, 9); }
};

TEST_F(SavingsTest, OpenerPlacesTheGridAndLeavesTheOtherLabelsBlack) {
    openPage();
    EXPECT_EQ(main->activeNavCode(), 6);
    for (const char* label : {"Label24", "Label2(0)", "Label2(1)", "Label1", "Label5", "Label12", "Label4"})
        EXPECT_EQ(control<QLabel>(label)->palette().color(QPalette::WindowText), QColor(0, 0, 0)) << label;
    EXPECT_EQ(control<QLabel>("Label6")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(platform::leftTwips(ms7()), 120);
    EXPECT_EQ(platform::topTwips(ms7()), 840);
    EXPECT_EQ(platform::heightTwips(ms7()), 4815);
    // W = 11015: W/8, W/13 and W*4/16, each to the nearest twip.
    const int widths[] = {300, 1377, 847, 847, 847, 847, 847, 847, 847, 847, 2754};
    for (int c = 0; c < 11; ++c) EXPECT_EQ(ms7()->colWidth(c), widths[c]) << c;
    EXPECT_EQ(ms7()->textMatrix(0, 9), QStringLiteral("余额"));
    EXPECT_EQ(ms7()->textMatrix(0, 10), QStringLiteral("备注信息"));
    // The category page's sub-category side is disabled.
    for (const char* name : {"ms4", "Command10", "Command11", "Command12"})
        EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
}

// A row walked with Enter from 起始金额 (handed back by the calculator) over the six amounts
// (typed); the balance after each Enter.
TEST_F(SavingsTest, BalanceRuleWalkedWithEnter) {
    struct Case {
        const char* start;  // calculator keys
        std::vector<const char*> amounts;  // 收入, 支出, 借入, 借出, 转入, 转出
        std::vector<const char*> balances;  // after leaving 起始金额, then each amount
    };
    const Case cases[] = {
        {"1000", {"200", "50"}, {"1000", " 1200", " 1150"}},
        {"1000", {"200", "50", "30", "20", "5", "15"}, {"1000", " 1200", " 1150", " 1180", " 1160", " 1165", " 1150"}},
        {"100", {"0", "250"}, {"100", " 100", "-150"}},
        {"10", {"1,000"}, {"10", " 11"}},
        {"10", {"1 000"}, {"10", " 1010"}},
        {"10", {"元"}, {"10", " 10"}},
        {"0.5", {"0.25"}, {"0.5", " .75"}},
        {"999999999999999", {"1"}, {"999999999999999", " 1E+15"}},
        {"0.00001", {"0"}, {"1E-05", " 1E-05"}},
        {"0.0001", {"0"}, {"1E-04", " .0001"}},
    };
    for (const Case& c : cases) {
        folder.clearTable("zhb");
        openPage();
        clickCell(ms7(), 1, 1);
        typeEnter(tx7(), QStringLiteral("账户"));
        ASSERT_EQ(ms7()->col(), 2);
        EXPECT_FALSE(tx7()->isEnabled());
        EXPECT_TRUE(calculatorShown());
        calculate(QString::fromLatin1(c.start));
        EXPECT_TRUE(balance().isEmpty()) << "a hand-back changes no balance";
        EXPECT_TRUE(tx7()->isEnabled());
        pressKey(tx7(), Qt::Key_Return);
        EXPECT_EQ(balance(), QString::fromUtf8(c.balances[0])) << c.start;
        for (size_t i = 0; i < c.amounts.size(); ++i) {
            typeEnter(tx7(), QString::fromUtf8(c.amounts[i]));
            EXPECT_EQ(balance(), QString::fromUtf8(c.balances[i + 1])) << c.start << " step " << i + 1;
        }
    }
}

TEST_F(SavingsTest, LeavingAColumnAgainAppliesItAgainAndLeavingTheStartRestarts) {
    openPage();
    clickCell(ms7(), 1, 2);
    calculate(QStringLiteral("100"));
    pressKey(tx7(), Qt::Key_Return);
    typeEnter(tx7(), QStringLiteral("50"));
    EXPECT_EQ(balance(), QStringLiteral(" 150"));
    clickCell(ms7(), 1, 3);  // 收入 again: the editor is disabled until the number arrives
    calculate(QStringLiteral("50"));
    pressKey(tx7(), Qt::Key_Return);
    EXPECT_EQ(balance(), QStringLiteral(" 200"));
    // A click elsewhere and the window's background write cells but change no balance.
    clickCell(ms7(), 1, 4);
    calculate(QStringLiteral("70"));
    click(main.get(), QPoint(5, 5));
    EXPECT_EQ(ms7()->textMatrix(1, 4), QStringLiteral("70"));
    EXPECT_EQ(balance(), QStringLiteral(" 200"));
    clickCell(ms7(), 1, 2);
    calculate(QStringLiteral("300"));
    pressKey(tx7(), Qt::Key_Return);
    EXPECT_EQ(balance(), QStringLiteral("300"));
}

TEST_F(SavingsTest, TheWalkEndsOnTheBalanceAndTheLastCell) {
    folder.addRow("zhb", {"甲", "1", "0", "0", "0", "0", "0", "0", "1", ""});
    folder.addRow("zhb", {"乙", "2", "0", "0", "0", "0", "0", "0", "2", ""});
    openPage();
    // Enter on column 8 writes the final balance and lands on it, disabled.
    clickCell(ms7(), 1, 8);
    typeEnter(tx7(), QStringLiteral("0.5"));
    EXPECT_EQ(ms7()->col(), 9);
    EXPECT_EQ(balance(), QStringLiteral(" .5"));
    EXPECT_EQ(tx7()->text(), QStringLiteral(" .5"));
    EXPECT_FALSE(tx7()->isEnabled());
    EXPECT_EQ(main->focusWidget(), ms7());
    clickCell(ms7(), 1, 9);
    EXPECT_FALSE(tx7()->isEnabled());
    EXPECT_FALSE(calculatorShown());

    // Column 10 goes on to column 1 of the next row, without a balance step.
    clickCell(ms7(), 1, 10);
    typeEnter(tx7(), QStringLiteral("备注"));
    EXPECT_EQ(ms7()->row(), 2);
    EXPECT_EQ(ms7()->col(), 1);
    EXPECT_EQ(balance(1), QStringLiteral(" .5"));
    EXPECT_EQ(balance(2), QStringLiteral("2"));
    // At the last cell the editor goes, the grid takes the keyboard and no row is added.
    clickCell(ms7(), 2, 10);
    typeEnter(tx7(), QStringLiteral("末"));
    EXPECT_FALSE(tx7()->isVisible());
    EXPECT_EQ(main->focusWidget(), ms7());
    EXPECT_EQ(ms7()->rows(), 3);
    EXPECT_EQ(ms7()->textMatrix(2, 10), QStringLiteral("末"));
}

TEST_F(SavingsTest, AddStoresTheShownEditorsTextFirstAndTestsTheCurrentRow) {
    folder.addRow("zhb", {"甲", "1", "0", "0", "0", "0", "0", "0", "1", ""});
    openPage();
    press(QStringLiteral("Command19"));
    ASSERT_EQ(ms7()->rows(), 3);
    // Text typed in the shown editor counts.
    clickCell(ms7(), 2, 1);
    tx7()->setText(QStringLiteral("新账户"));
    press(QStringLiteral("Command19"));
    EXPECT_EQ(ms7()->textMatrix(2, 1), QStringLiteral("新账户"));
    EXPECT_EQ(ms7()->rows(), 4);
    EXPECT_TRUE(tx7()->text().isEmpty());
    // After Esc the hidden editor's text is not stored, and the empty row refuses.
    clickCell(ms7(), 3, 1);
    tx7()->setText(QStringLiteral("不要"));
    pressKey(tx7(), Qt::Key_Escape);
    press(QStringLiteral("Command19"));
    EXPECT_TRUE(ms7()->textMatrix(3, 1).isEmpty());
    EXPECT_EQ(boxTexts(), QStringLiteral("当前有一条空记录"));
    EXPECT_EQ(ms7()->rows(), 4);
    // The current row decides: an empty current row refuses though other rows are filled,
    // a filled one that is not the last appends at the bottom.
    ms7()->setRow(3);
    press(QStringLiteral("Command19"));
    EXPECT_EQ(ms7()->rows(), 4);
    ms7()->setRow(1);
    press(QStringLiteral("Command19"));
    EXPECT_EQ(ms7()->rows(), 5);
    EXPECT_EQ(ms7()->row(), 4);
}

TEST_F(SavingsTest, AnEmptyBalanceBlocksTheSave) {
    openPage();
    const QStringList row{"甲", "1", "0", "0", "0", "0", "0", "0", "", ""};
    for (int c = 0; c < row.size(); ++c) ms7()->setTextMatrix(1, c + 1, row[c]);
    press(QStringLiteral("Command21"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("输入提示"));
    EXPECT_EQ(folder.rowCount("zhb"), 0u);
}

}  // namespace
}  // namespace qhtest
