// Where the calendar and the calculator open for each caller's code, where their values
// land, and who closes them, over windows built with the controls the codes name.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "dialogs/calculator_form.h"
#include "dialogs/calendar_form.h"
#include "dialogs/input_dialogs.h"
#include "dialogs/input_targets.h"
#include "platform/controls.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/page_dialogs.h"

namespace dialogs {
namespace {

// Opens the calendar and the calculator by numeric code over a copy of the callers' windows, then
// picks a day or presses keys and looks at where the value arrived. CallerWindows builds the
// controls by name, and InputProtocol fixes today's date, installs the dialog hooks and supplies
// the pick and press helpers. The dialogs are reached through calendarForm and calculatorForm, and
// the codes live in the globals DatePickTarget and CalcTarget, so state passes from one open call
// to the next. Loops over several codes therefore clear the fields and enable them again after
// each round.
struct Place {
    int left, top, width, height;
};

// The main window and the bulk-delete dialog with the frames, boxes, editors and grids the
// codes name, each placed at twips chosen so that every code gives a different sum.
class CallerWindows {
public:
    // Builds Form2 with its nested frames and then Form3, and shows both. Position tests add up
    // the left and top of every container from the field to its window, so changing a number here
    // changes the sums in the case tables too.
    CallerWindows() {
        form2 = std::make_unique<QWidget>();
        form2->setObjectName("Form2");
        platform::placeTwips(form2.get(), 1500, 900, 11895, 8265);

        auto* frame15 = frame(form2.get(), "Frame15", {120, 1680, 11655, 6225});
        auto* frame1 = frame(frame15, "Frame1", {240, 360, 6000, 1500});
        box(frame1, "Text1", {1200, 240, 1815, 270});
        box(frame1, "Text2", {3600, 240, 1815, 270});
        // The frames of the five editor pages are shifted by 15 twips from one to the next, so a
        // dialog placed by the wrong frame misses its expected position.
        editorPage("Frame2", "tx2", "ms2", {120, 1680, 11655, 6255}, {1080, 1740, 1215, 300});
        editorPage("Frame6", "tx1", "ms1", {135, 1695, 11655, 6255}, {2010, 2040, 1215, 285});
        editorPage("Frame10", "tx9", "ms8", {150, 1710, 11655, 6255}, {420, 1140, 1500, 300});
        auto* frame17 = frame(form2.get(), "Frame17", {120, 1680, 11655, 6015});
        auto* frame18 = frame(frame17, "Frame18", {5400, 600, 6000, 3000});
        box(frame18, "Text4", {1320, 1080, 1815, 270});
        editorPage("Frame8", "tx6", "ms6", {165, 1725, 11655, 6255}, {3015, 2340, 1215, 300});
        editorPage("frame9", "tx7", "ms7", {180, 1740, 11655, 6255}, {4020, 2640, 1215, 300});
        form2->show();

        form3 = std::make_unique<QWidget>();
        form3->setObjectName("Form3");
        platform::placeTwips(form3.get(), 3000, 2400, 6780, 3975);
        // Frame1 and Text1 also exist in Form2, so a lookup by name has to start from the right
        // window.
        auto* form3Frame1 = frame(form3.get(), "Frame1", {120, 120, 6615, 3735});
        box(form3Frame1, "Text1", {3120, 2520, 1815, 270});
        form3->show();
    }

    // The body runs before form2 and form3 are destroyed, so the dialogs are unloaded and their
    // deferred deletes carried out while the fields they serve still exist.
    ~CallerWindows() {
        unloadCalendar();
        unloadCalculator();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Any window name other than "Form3" means Form2. The result is null when the window has no
    // line edit of that name.
    QLineEdit* edit(const char* window, const char* name) const {
        QWidget* w = QString(window) == "Form3" ? form3.get() : form2.get();
        return w->findChild<QLineEdit*>(name);
    }
    platform::FlexGrid* grid(const char* name) const { return form2->findChild<platform::FlexGrid*>(name); }

    std::unique_ptr<QWidget> form2;
    std::unique_ptr<QWidget> form3;

private:
    static QWidget* frame(QWidget* parent, const char* name, Place p) {
        auto* f = new platform::Frame(parent, name);
        platform::placeTwips(f, p.left, p.top, p.width, p.height);
        return f;
    }
    static QLineEdit* box(QWidget* parent, const char* name, Place p) {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(name);
        platform::placeTwips(edit, p.left, p.top, p.width, p.height);
        return edit;
    }
    // Makes one page of frame, grid and floating editor. The grid's current cell is set to row 2,
    // column 2, which is where the tests expect a delivered value.
    void editorPage(const char* frameName, const char* editor, const char* gridName, Place frameAt, Place editorAt) {
        auto* f = frame(form2.get(), frameName, frameAt);
        auto* g = new platform::FlexGrid(f, gridName);
        platform::placeTwips(g, 120, 840, 11415, 4815);
        g->setRows(5);
        g->setCols(9);
        g->setRow(2);
        g->setCol(2);
        // Editor and grid are siblings in the frame, so the editor is raised to lie above the
        // grid.
        box(f, editor, editorAt)->raise();
    }
};

// The day cell of the 7th in December 2011, the month the calendar opens on in these tests.
constexpr int kSeventhOfDecember2011 = 10;

// Each test gets new windows. They are built before SetUp runs and destroyed after TearDown, so a
// dialog a test leaves open is unloaded by the destructor of CallerWindows.
class InputProtocol : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed today makes a new calendar open on December 2011. Its 1st is a Thursday in cell
        // 4, which puts the 7th in cell 4 + 6 = 10.
        setCalendarToday([] { return QDate(2011, 12, 20); });
        installDialogHooks();
    }
    void TearDown() override { setCalendarToday([] { return QDate::currentDate(); }); }

    // Needs an open calendar. An accepted pick closes it, so calendarForm() is null afterwards and
    // a second pick needs another openCalendar.
    static void pick(int cell) { QTest::mouseDClick(calendarForm()->dayCell(cell), Qt::LeftButton); }

    // Clicks the keys in the given order by object name; both the calculator and the named button
    // must exist.
    static void press(const QStringList& keys) {
        for (const QString& key : keys) calculatorForm()->findChild<QPushButton*>(key)->click();
    }

    // The dialog lands on the whole pixel nearest to its place in twips.
    static void expectPlacedAt(const QWidget* dialog, QPoint twips) {
        EXPECT_EQ(dialog->pos(), QPoint(platform::twipsToPixelsX(twips.x()), platform::twipsToPixelsY(twips.y())));
    }

    CallerWindows windows;
};

// One calendar code with the field that should receive the date. The sums in placed are kept
// unreduced so that each part can be matched to a container, a field height or an extra gap.
struct CalendarCodeCase {
    int code;
    const char* window;
    const char* receiver;
    const char* grid;  // null for a date box
    QPoint placed;     // worked out by hand from the twips of CallerWindows
};

// The vertical gap depends on the code. Codes 1 and 2 add the box height 270 and 20 more, codes 3,
// 4, 5 and 7 add just the editor's height, code 6 adds 500 in all, and code 8 adds 270 and 400.
// For code 1 this makes 3060 across and 3470 down.
TEST_F(InputProtocol, EachCalendarCodePlacesUnderItsFieldAndDeliversThere) {
    const std::vector<CalendarCodeCase> cases = {
        {1, "Form2", "Text1", nullptr, {1200 + 240 + 120 + 1500, 240 + 360 + 1680 + 900 + 270 + 20}},
        {2, "Form2", "Text2", nullptr, {3600 + 240 + 120 + 1500, 240 + 360 + 1680 + 900 + 270 + 20}},
        {3, "Form2", "tx2", "ms2", {1080 + 120 + 1500, 1740 + 1680 + 900 + 300}},
        {4, "Form2", "tx1", "ms1", {2010 + 135 + 1500, 2040 + 1695 + 900 + 285}},
        {5, "Form2", "tx9", "ms8", {420 + 150 + 1500, 1140 + 1710 + 900 + 300}},
        {6, "Form2", "Text4", nullptr, {1320 + 5400 + 120 + 1500, 1080 + 600 + 1680 + 900 + 500}},
        {7, "Form2", "tx6", "ms6", {3015 + 165 + 1500, 2340 + 1725 + 900 + 300}},
        {8, "Form3", "Text1", nullptr, {3120 + 120 + 3000, 2520 + 120 + 2400 + 270 + 400}},
    };
    for (const CalendarCodeCase& c : cases) {
        SCOPED_TRACE(c.code);
        openCalendar(c.code);
        EXPECT_EQ(DatePickTarget, c.code);
        ASSERT_NE(calendarForm(), nullptr);
        EXPECT_TRUE(calendarForm()->isVisible());
        expectPlacedAt(calendarForm(), c.placed);

        pick(kSeventhOfDecember2011);
        EXPECT_EQ(calendarForm(), nullptr);
        EXPECT_EQ(windows.edit(c.window, c.receiver)->text(), "2011-12-7");
        if (c.grid) {
            EXPECT_EQ(windows.grid(c.grid)->textMatrix(2, 2), "2011-12-7");
            // The row above the current one stays empty, so the date went into one cell and not
            // down the column.
            EXPECT_EQ(windows.grid(c.grid)->textMatrix(1, 2), "");
        }
        // The receiver is emptied first, so that any text found by the loop below is a value
        // written to the wrong box.
        windows.edit(c.window, c.receiver)->clear();
        if (c.grid) windows.grid(c.grid)->setText(QString());
        for (QLineEdit* other : windows.form2->findChildren<QLineEdit*>())
            EXPECT_EQ(other->text(), "") << other->objectName().toStdString();
        EXPECT_EQ(windows.edit("Form3", "Text1")->text(), "");
        // Closing the calendar while Form3 is shown disables this box, so it is enabled again for
        // the next code.
        windows.edit("Form3", "Text1")->setEnabled(true);
    }
}

TEST_F(InputProtocol, EachCalculatorCodeDisablesItsEditorAndDeliversIntoEditorAndCell) {
    // These codes are numbered apart from the calendar's: tx1 is 2 here and 4 there, tx6 is 4 here
    // and 7 there, and tx7 has no calendar code in the table above.
    const struct {
        int code;
        const char* editor;
        const char* grid;
        QPoint placed;
    } cases[] = {
        {1, "tx2", "ms2", {1080 + 120 + 1500, 1740 + 1680 + 900 + 300}},
        {2, "tx1", "ms1", {2010 + 135 + 1500, 2040 + 1695 + 900 + 285}},
        {3, "tx7", "ms7", {4020 + 180 + 1500, 2640 + 1740 + 900 + 300}},
        {4, "tx6", "ms6", {3015 + 165 + 1500, 2340 + 1725 + 900 + 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        QLineEdit* editor = windows.edit("Form2", c.editor);
        openCalculator(c.code);
        EXPECT_EQ(CalcTarget, c.code);
        EXPECT_FALSE(editor->isEnabled());
        ASSERT_NE(calculatorForm(), nullptr);
        expectPlacedAt(calculatorForm(), c.placed);

        // The keys work out 12.5 + 3, with Command1(10) as the decimal point, Command2(0) as plus
        // and Command3 as equals. From the second code on, the calculator is still open from the
        // round before when Command4 is pressed.
        press({"Command4", "Command1(1)", "Command1(2)", "Command1(10)", "Command1(5)", "Command2(0)", "Command1(3)",
               "Command3"});
        EXPECT_EQ(editor->text(), "15.5");
        EXPECT_EQ(windows.grid(c.grid)->textMatrix(2, 2), "15.5");
        EXPECT_FALSE(editor->isEnabled());
        EXPECT_NE(calculatorForm(), nullptr);  // it never closes itself
        for (QLineEdit* other : windows.form2->findChildren<QLineEdit*>())
            if (other != editor) {
                EXPECT_EQ(other->text(), "") << other->objectName().toStdString();
            }
        // The calculator stays open and leaves the editor disabled, so the test itself restores
        // the field before the next code.
        editor->clear();
        editor->setEnabled(true);
        windows.grid(c.grid)->setText(QString());
    }
}

TEST_F(InputProtocol, MovingTheOpenCalendarToAnotherRowKeepsItsMonth) {
    openCalendar(3);
    Form1* calendar = calendarForm();
    calendar->Command1_Click();  // January 2012
    QLineEdit* tx2 = windows.edit("Form2", "tx2");
    platform::FlexGrid* ms2 = windows.grid("ms2");
    // Both changes are needed: the grid's row decides which cell receives the date, and the
    // editor's position decides where the calendar goes.
    ms2->setRow(3);
    platform::moveTwips(tx2, 1080, 2040);  // the editor laid over the next row's cell
    openCalendar(3);
    EXPECT_EQ(calendarForm(), calendar);
    EXPECT_EQ(calendar->shownMonth().month(), 1);
    // The editor's top went from 1740 to 2040, so the calendar must sit 300 twips lower than
    // before.
    expectPlacedAt(calendar, QPoint(1080 + 120 + 1500, 2040 + 1680 + 900 + 300));
    pick(0);  // 1 January 2012 is a Sunday
    EXPECT_EQ(ms2->textMatrix(3, 2), "2012-1-1");
    EXPECT_EQ(ms2->textMatrix(2, 2), "");
}

TEST_F(InputProtocol, TheBulkDeleteDialogTakesOverTheOpenCalendar) {
    openCalendar(3);
    Form1* calendar = calendarForm();
    // The same form is moved and its target code replaced, so the pick must go to Form3 alone and
    // leave nothing in the field that opened it.
    openCalendar(8);
    EXPECT_EQ(calendarForm(), calendar);
    expectPlacedAt(calendar, QPoint(3120 + 120 + 3000, 2520 + 120 + 2400 + 270 + 400));
    pick(kSeventhOfDecember2011);
    EXPECT_EQ(windows.edit("Form3", "Text1")->text(), "2011-12-7");
    EXPECT_EQ(windows.edit("Form2", "tx2")->text(), "");
    EXPECT_EQ(windows.grid("ms2")->textMatrix(2, 2), "");
}

TEST_F(InputProtocol, EveryCloseOfTheCalendarLocksTheShownBulkDeleteDateBox) {
    QLineEdit* dateBox = windows.edit("Form3", "Text1");
    // Each entry is one way of closing an open calendar, called after openCalendar in the loop
    // below.
    const auto closes = std::vector<std::pair<const char*, std::function<void()>>>{
        {"a pick", [] { QTest::mouseDClick(calendarForm()->dayCell(kSeventhOfDecember2011), Qt::LeftButton); }},
        {"the close box", [] { calendarForm()->close(); }},
        {"ClosePageDialogs", [] { shell::ClosePageDialogs(); }},
        {"ClosePageDialogs while hidden by a drag",
         [] {
             // Hiding keeps the calendar object alive, so ClosePageDialogs has to close it
             // although it is not visible.
             shell::pageDialogHooks().hideCalendar();
             shell::ClosePageDialogs();
         }},
    };
    for (const auto& [how, close] : closes) {
        SCOPED_TRACE(how);
        for (const bool dialogShown : {true, false}) {
            windows.form3->setVisible(dialogShown);
            // Enabled before every round, so a locked box can only come from the close under test.
            dateBox->setEnabled(true);
            // Code 3 belongs to a grid editor in Form2, which shows that the lock on Form3 does
            // not depend on the calendar's target.
            openCalendar(3);
            close();
            EXPECT_EQ(calendarForm(), nullptr);
            // Locked when Form3 is shown and left enabled when it is hidden.
            EXPECT_EQ(dateBox->isEnabled(), !dialogShown);
        }
    }
}

TEST_F(InputProtocol, ACalendarHiddenByDraggingComesBackWithItsMonth) {
    openCalendar(1);
    calendarForm()->Command2_Click();
    calendarForm()->Command2_Click();  // October 2011
    shell::pageDialogHooks().hideCalendar();
    ASSERT_NE(calendarForm(), nullptr);
    EXPECT_FALSE(calendarForm()->isVisible());
    // Opening with another code must show the hidden form again, not make a new one, so October is
    // kept.
    openCalendar(2);
    EXPECT_TRUE(calendarForm()->isVisible());
    EXPECT_EQ(calendarForm()->shownMonth().month(), 10);

    unloadCalendar();
    // Carries out the deferred delete of the unloaded calendar before the next one is made.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    openCalendar(2);
    EXPECT_EQ(calendarForm()->shownMonth().month(), 12);  // a new calendar starts at today's month
}

TEST_F(InputProtocol, TheCalculatorKeepsItsPendingSumWhenMovedAndStartsClearAfterAClose) {
    openCalculator(1);
    press({"Command1(2)", "Command2(0)"});
    // The 2 and the plus were entered for tx2. Moving to tx1 keeps them, so 3 and equals give 5,
    // and that goes to the new target alone.
    openCalculator(2);
    press({"Command1(3)", "Command3"});
    EXPECT_EQ(windows.edit("Form2", "tx1")->text(), "5");
    EXPECT_EQ(windows.edit("Form2", "tx2")->text(), "");

    shell::ClosePageDialogs();
    EXPECT_EQ(calculatorForm(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    openCalculator(2);
    EXPECT_EQ(calculatorForm()->display()->text(), "0");
    // Equals on a new calculator delivers 0; a 2 left over from the first sum would show up here.
    press({"Command3"});
    EXPECT_EQ(windows.edit("Form2", "tx1")->text(), "0");
}

TEST_F(InputProtocol, ACodeThatNamesNoFieldWritesNothing) {
    openCalendar(3);
    // Changed after opening, so this checks the code that is read when the value is delivered, not
    // the one the calendar was placed by.
    DatePickTarget = 0;
    pick(kSeventhOfDecember2011);
    EXPECT_EQ(calendarForm(), nullptr);  // the calendar closes all the same
    openCalculator(1);
    CalcTarget = 9;
    press({"Command1(4)", "Command3"});
    for (QLineEdit* edit : windows.form2->findChildren<QLineEdit*>()) EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(windows.edit("Form3", "Text1")->text(), "");
}

TEST_F(InputProtocol, TheDivisionWarningDeliversNothing) {
    // Must exist before the keys are pressed, so that the message box raised by 5 / 0 is answered
    // and counted here.
    platform::ScopedMsgResponder boxes;
    openCalculator(4);
    press({"Command1(5)", "Command2(3)", "Command1(0)", "Command3"});
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(windows.edit("Form2", "tx6")->text(), "");
    EXPECT_EQ(windows.grid("ms6")->textMatrix(2, 2), "");
}

}  // namespace
}  // namespace dialogs
