// Keys typed on the expense page while its editor, the calendar and the calculator are shown:
// whatever the user types goes into the cell the editor covers, never into another row. The
// dialogs' part runs again under Xvfb with a window manager (openbox), which decides which
// window takes the keyboard; offscreen every window shown is made the active one.
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegion>
#include <QScrollBar>
#include <QTest>

#include "dialogs/calculator_form.h"
#include "dialogs/calendar_form.h"
#include "dialogs/input_dialogs.h"
#include "ledger_fixture.h"
#include "platform/flexgrid.h"
#include "shell/main_window.h"
#include "support/xvfb_run.h"

namespace qhtest {
namespace {

using Rows = std::vector<QStringList>;

constexpr const char* kMarker = "QH_LEDGER_KEYS_UNDER_X";

class LedgerKeysTest : public LedgerTest {
protected:
    LedgerKeysTest() {
        folder.addRow("zcb", {"001", "2011-5-1", "早餐", "小李", "12", "现金"});
        folder.addRow("zcb", {"002", "2011-5-2", "午餐", "小王", "20", "现金"});
        main->activateWindow();
        QApplication::processEvents();
        main->navigate(21);
    }
    // The widget that keys typed now reach.
    static QWidget* keyboardFocus() { return QApplication::focusWidget(); }
};

TEST_F(LedgerKeysTest, AKeyTypedAtTheGridGoesIntoTheEditorOverItsCurrentCell) {
    platform::FlexGrid* ms2 = grid();
    press("Command4");
    clickCell(ms2, 3, 5);  // 金额: the calculator opens, the editor is disabled
    ASSERT_TRUE(calculatorShown());
    clickCell(ms2, 3, 1);  // 编号 of the new row: the editor is enabled there
    ASSERT_TRUE(editor()->isVisible());
    ASSERT_TRUE(editor()->isEnabled());
    typeAtKeyboard("0");
    EXPECT_EQ(ms2->row(), 3) << "a key typed at the grid moved its current cell";
    click(editor(), QPoint(editor()->width() - 2, editor()->height() / 2));  // after the "0"
    typeAtKeyboard("XYZ");
    pressKeyAtKeyboard(Qt::Key_Return);
    EXPECT_EQ(ms2->textMatrix(1, 1), QStringLiteral("001"));
    EXPECT_EQ(ms2->textMatrix(3, 1), QStringLiteral("0XYZ"));
    EXPECT_EQ(ms2->col(), 2);
}

TEST_F(LedgerKeysTest, KeysAtTheGridNeverMoveItsCurrentCell) {
    platform::FlexGrid* ms2 = grid();
    clickCell(ms2, 2, 3);
    pressKeyAtKeyboard(Qt::Key_Escape);  // the editor hidden, the grid has the keyboard
    ASSERT_EQ(keyboardFocus(), ms2);
    for (int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Tab, Qt::Key_Right}) {
        pressKeyAtKeyboard(key);
        QApplication::processEvents();
        EXPECT_EQ(ms2->row(), 2) << key;
        EXPECT_EQ(ms2->col(), 3) << key;
    }
    typeAtKeyboard("0");  // "001" and "002" start with it
    EXPECT_EQ(ms2->row(), 2);
    EXPECT_EQ(ms2->col(), 3);
    EXPECT_EQ(gridCells(ms2)[1][2], QStringLiteral("午餐"));
}

TEST_F(LedgerKeysTest, ADragAcrossTheGridLeavesTheEditorsCellCurrent) {
    platform::FlexGrid* ms2 = grid();
    clickCell(ms2, 1, 3);
    editor()->setText(QStringLiteral("面条"));
    const QRect from = ms2->visualRect(ms2->model()->index(1, 2));
    const QRect to = ms2->visualRect(ms2->model()->index(0, 3));
    QTest::mousePress(ms2->viewport(), Qt::LeftButton, Qt::NoModifier, from.center());
    QMouseEvent drag(QEvent::MouseMove, QPointF(to.center()), ms2->viewport()->mapToGlobal(QPointF(to.center())),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ms2->viewport(), &drag);
    QTest::mouseRelease(ms2->viewport(), Qt::LeftButton, Qt::NoModifier, to.center());
    QApplication::processEvents();
    EXPECT_EQ(ms2->row(), 2);
    EXPECT_EQ(ms2->col(), 3);
    EXPECT_EQ(editor()->text(), QStringLiteral("午餐")) << "the release is the click that places the editor";
}

// Chinese comes through an input method, which hands its text to whatever has the keyboard:
// after an amount cell (the editor disabled, the keyboard with the grid) a click on a text
// cell gives the editor the keyboard, so the text reaches it.
TEST_F(LedgerKeysTest, TextFromAnInputMethodAfterAnAmountCellReachesTheEditor) {
    platform::FlexGrid* ms2 = grid();
    clickCell(ms2, 2, 5);
    ASSERT_FALSE(editor()->isEnabled());
    clickCell(ms2, 2, 7);
    ASSERT_TRUE(editor()->isEnabled());
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("午饭"));
    QApplication::sendEvent(keyboardFocus(), &composed);
    pressKeyAtKeyboard(Qt::Key_Return);
    EXPECT_EQ(ms2->textMatrix(2, 7), QStringLiteral("午饭"));
}

// The grid scrolled under the shown editor (by its wheel or its scroll bar): the editor stays
// over its own cell, and while that cell is out of view nothing of it shows over the others.
TEST_F(LedgerKeysTest, TheEditorStaysOverItsCellWhenTheGridScrolls) {
    platform::FlexGrid* ms2 = grid();
    ms2->setRows(41);
    for (int r = 3; r < ms2->rows(); ++r) ms2->setTextMatrix(r, 3, QStringLiteral("第%1行").arg(r));
    clickCell(ms2, 2, 3);
    const QPoint cellsOrigin = ms2->viewport()->mapTo(ms2->parentWidget(), QPoint());
    auto cellTop = [&](int row) { return ms2->visualRect(ms2->model()->index(row - 1, 2)).top() + cellsOrigin.y(); };
    auto shownPart = [](const QLineEdit* box) {
        QRegion part(box->geometry());
        if (!box->mask().isEmpty()) part &= box->mask().translated(box->pos());
        return part;
    };

    ms2->verticalScrollBar()->setValue(1);
    QApplication::processEvents();
    EXPECT_EQ(editor()->y(), cellTop(2));
    EXPECT_EQ(shownPart(editor()), QRegion(editor()->geometry()));

    ms2->verticalScrollBar()->setValue(10);
    QApplication::processEvents();
    EXPECT_TRUE(shownPart(editor()).isEmpty()) << "the editor shows over a row that is not its own";
    typeText(editor(), QStringLiteral("面"));
    pressKey(editor(), Qt::Key_Return);
    EXPECT_EQ(ms2->textMatrix(2, 3), QStringLiteral("午餐面"));
    EXPECT_EQ(ms2->textMatrix(11, 3), QStringLiteral("第11行"));
}

class LedgerKeysUnderX : public LedgerKeysTest {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet(kMarker)) GTEST_SKIP() << "runs inside LedgerKeys.UnderXvfb";
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    // Time for the window manager to place, and perhaps focus, a dialog just shown.
    static void settle() { QTest::qWait(400); }
};

TEST_F(LedgerKeysUnderX, ADateIsTypedWhileTheCalendarIsShown) {
    platform::FlexGrid* ms2 = grid();
    clickCell(ms2, 2, 2);
    settle();
    ASSERT_TRUE(calendarShown());
    EXPECT_EQ(keyboardFocus(), editor());
    EXPECT_EQ(QApplication::activeWindow(), main.get());
    editor()->clear();
    typeAtKeyboard("2011-5-9");
    pressKeyAtKeyboard(Qt::Key_Return);
    EXPECT_EQ(ms2->textMatrix(2, 2), QStringLiteral("2011-5-9"));
    EXPECT_EQ(ms2->col(), 3);
}

TEST_F(LedgerKeysUnderX, KeysAfterTheCalculatorsHandBackReachTheNextCell) {
    platform::FlexGrid* ms2 = grid();
    clickCell(ms2, 2, 4);
    editor()->setText(QStringLiteral("小张"));
    pressKeyAtKeyboard(Qt::Key_Return);  // on to 金额: the calculator opens
    settle();
    ASSERT_TRUE(calculatorShown());
    EXPECT_EQ(QApplication::activeWindow(), main.get());
    dialogs::Form9* calculator = dialogs::calculatorForm();
    for (const char* key : {"Command1(3)", "Command1(0)", "Command3"}) click(calculator->findChild<QWidget*>(key));
    settle();
    EXPECT_EQ(ms2->textMatrix(2, 5), QStringLiteral("30"));
    EXPECT_EQ(QApplication::activeWindow(), main.get());

    clickCell(ms2, 2, 6);
    editor()->clear();
    typeAtKeyboard("银行卡");
    pressKeyAtKeyboard(Qt::Key_Return);
    EXPECT_EQ(gridCells(ms2),
              (Rows{{"001", "2011-5-1", "早餐", "小李", "12", "现金", ""},
                    {"002", "2011-5-2", "午餐", "小张", "30", "银行卡", ""}}));
}

TEST(LedgerKeys, UnderXvfb) {
    if (qEnvironmentVariableIsSet(kMarker)) GTEST_SKIP();
    if (!canRunUnderXvfb("openbox")) GTEST_SKIP() << "xvfb-run, Xvfb, xauth or openbox missing";
    for (const char* filter : {"LedgerKeysUnderX.ADateIsTypedWhileTheCalendarIsShown",
                               "LedgerKeysUnderX.KeysAfterTheCalculatorsHandBackReachTheNextCell"}) {
        const ChildRun run = runSelfUnderXvfb(filter, kMarker, kWindowManagerSetUp);
        EXPECT_TRUE(run.passed()) << filter << "\n" << run.output;
    }
}

}  // namespace
}  // namespace qhtest
