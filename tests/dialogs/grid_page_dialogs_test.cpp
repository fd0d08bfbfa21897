// The dialogs behind a real grid page editor: a date column opens the calendar under the
// edited cell, an amount column the calculator, and their values land in that cell.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "dialogs/calculator_form.h"
#include "dialogs/calendar_form.h"
#include "dialogs/grid_column_dialogs.h"
#include "dialogs/input_dialogs.h"
#include "platform/controls.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"

namespace dialogs {
namespace {

class LedgerLikePage : public ::testing::Test {
protected:
    void SetUp() override {
        setCalendarToday([] { return QDate(2011, 12, 20); });
        form2.setObjectName("Form2");
        platform::placeTwips(&form2, 1500, 900, 11895, 8265);
        auto* frame2 = new platform::Frame(&form2, "Frame2");
        platform::placeTwips(frame2, 120, 1680, 11655, 6255);
        grid = new platform::FlexGrid(frame2, "ms2");
        platform::placeTwips(grid, 120, 840, 11415, 4815);
        grid->setRows(4);
        grid->setCols(7);
        editor = new shell::FloatingCellEditor(grid, "tx2", gridColumnDialogs({{2, 3}}, {{5, 1}}));
        form2.show();
    }
    void TearDown() override {
        unloadCalendar();
        unloadCalculator();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setCalendarToday([] { return QDate::currentDate(); });
    }

    void clickCell(int row, int col) {
        grid->setRow(row);
        grid->setCol(col);
        editor->gridClick();
    }

    // The dialog's top left corner on the bottom left corner of the editor over the cell.
    void expectUnderTheEditor(const QWidget* dialog) {
        const QLineEdit* box = editor->box();
        const QPoint expected = box->mapTo(&form2, QPoint(0, box->height())) + form2.pos();
        EXPECT_EQ(dialog->pos(), expected);
    }

    QWidget form2;
    platform::FlexGrid* grid = nullptr;
    shell::FloatingCellEditor* editor = nullptr;
};

TEST_F(LedgerLikePage, TheDateColumnTakesTheCalendarsPickIntoItsCell) {
    clickCell(2, 2);
    ASSERT_NE(calendarForm(), nullptr);
    expectUnderTheEditor(calendarForm());
    QTest::mouseDClick(calendarForm()->dayCell(10), Qt::LeftButton);
    EXPECT_EQ(editor->box()->text(), "2011-12-7");
    EXPECT_EQ(grid->textMatrix(2, 2), "2011-12-7");
    EXPECT_TRUE(editor->box()->isVisible());
    EXPECT_EQ(calendarForm(), nullptr);

    clickCell(3, 2);
    expectUnderTheEditor(calendarForm());
    clickCell(3, 4);  // a column without a dialog closes the calendar
    EXPECT_EQ(calendarForm(), nullptr);
}

TEST_F(LedgerLikePage, TheAmountColumnTakesTheCalculatorsNumberIntoItsCell) {
    clickCell(1, 5);
    EXPECT_FALSE(editor->box()->isEnabled());
    ASSERT_NE(calculatorForm(), nullptr);
    expectUnderTheEditor(calculatorForm());
    for (const char* key : {"Command1(2)", "Command1(0)", "Command2(2)", "Command1(3)", "Command3"})
        calculatorForm()->findChild<QPushButton*>(key)->click();
    EXPECT_EQ(editor->box()->text(), "60");
    EXPECT_EQ(grid->textMatrix(1, 5), "60");

    clickCell(1, 2);  // the date column: the calculator goes, the calendar comes
    EXPECT_EQ(calculatorForm(), nullptr);
    EXPECT_NE(calendarForm(), nullptr);
    EXPECT_TRUE(editor->box()->isEnabled());
}

// The borrow/lend and savings editors: a number handed back enables the editor again and
// gives it the keyboard; a locked column keeps it disabled; the page hears every cell the
// editor or a hand-back writes.
TEST_F(LedgerLikePage, AnEditorThatEnablesItselfOnAHandBack) {
    editor->setEnabledByTextChange(true);
    editor->setLockedColumns({6});
    std::vector<std::pair<int, int>> written;
    QObject::connect(editor, &shell::FloatingCellEditor::cellWritten,
                     [&](int row, int col) { written.emplace_back(row, col); });

    clickCell(1, 5);
    EXPECT_FALSE(editor->box()->isEnabled());
    for (const char* key : {"Command1(7)", "Command3"}) calculatorForm()->findChild<QPushButton*>(key)->click();
    EXPECT_EQ(grid->textMatrix(1, 5), "7");
    EXPECT_TRUE(editor->box()->isEnabled());
    EXPECT_EQ(form2.focusWidget(), editor->box());
    EXPECT_EQ(written, (std::vector<std::pair<int, int>>{{1, 5}}));

    // Enter from the amount lands on the locked column: disabled, the grid has the keyboard.
    QTest::keyClick(editor->box(), Qt::Key_Return);
    EXPECT_EQ(grid->col(), 6);
    EXPECT_FALSE(editor->box()->isEnabled());
    EXPECT_EQ(form2.focusWidget(), grid);
    grid->setTextMatrix(1, 6, "changed by the page");
    clickCell(1, 6);
    EXPECT_FALSE(editor->box()->isEnabled());
    EXPECT_EQ(written, (std::vector<std::pair<int, int>>{{1, 5}, {1, 5}}));
}

}  // namespace
}  // namespace dialogs
