// Keys typed on the expense page while its editor is shown over a cell: whatever the user
// types goes into the cell the editor covers, never into another row.
#include <QApplication>
#include <QLineEdit>

#include "dialogs/calculator_form.h"
#include "dialogs/calendar_form.h"
#include "dialogs/input_dialogs.h"
#include "ledger_fixture.h"
#include "platform/flexgrid.h"
#include "shell/main_window.h"

namespace qhtest {
namespace {

using Rows = std::vector<QStringList>;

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

}  // namespace
}  // namespace qhtest
