// The users page as the plainest grid page: loading, 增加, 删除, the floating editor's walk,
// Esc, background and frame clicks, and what 保存 leaves in yhb.
#include <QApplication>
#include <QLineEdit>
#include <functional>

#include "grid_page_app.h"
#include "platform/controls.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"
#include "shell/main_window.h"
#include "shell/login_window.h"
#include "support/peer_readers.h"
#include "support/qt_widget_driver.h"

using platform::MsgResult;
using qhtest::clickCell;
using qhtest::gridCells;
using qhtest::pressKey;
using qhtest::typeText;

namespace {

// What the password column shows for a loaded user in place of anything stored. A cell reading
// kMask + "x" is therefore a password cell that has been typed into.
const QString& kMask = shell::Form5::PasswordMask;

class UsersPage : public qhtest::UsersPageTest {};

TEST_F(UsersPage, LoadsEveryUserWithTheMaskInTheGridsPlace) {
    app.addClearTextUser("bob", "plain");
    openPage();
    EXPECT_EQ(gridCells(grid), (std::vector<QStringList>{{"admin", kMask}, {"bob", kMask}}));
    EXPECT_EQ(grid->textMatrix(0, 1), "用户名");
    EXPECT_EQ(grid->textMatrix(0, 2), "用户密码");
    EXPECT_EQ(platform::twipsGeometry(grid), (platform::TwipsRect{120, 840, 11415, 4815}));
    EXPECT_EQ(grid->colWidth(0), 300);
    // Together the columns take 300 + 2 * 5508 = 11316 of the grid's 11415 twips.
    EXPECT_EQ(grid->colWidth(1), 5508);
    EXPECT_EQ(grid->colWidth(2), 5508);
    EXPECT_EQ(grid->rowHeight(2), 300);
    EXPECT_EQ(grid->row(), 2) << "the current row ends on the last loaded row";
    EXPECT_TRUE(box->isHidden());
}

TEST_F(UsersPage, Label4OpensThePageWithItsButtonsAndTheirHover) {
    // Starting on another page makes sure that it is the click on Label4 that opens page 4.
    main->ShowPage(24);
    qhtest::clickAtTwips(main->findChild<QWidget*>(QStringLiteral("Label4")), 100, 100);
    EXPECT_EQ(main->activeNavCode(), 4);
    auto* frame = main->findChild<QWidget*>(QStringLiteral("Frame7"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    grid = main->findChild<platform::FlexGrid*>(QStringLiteral("ms5"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->textMatrix(1, 1), "admin");
    struct Button {
        const char* name;
        QString caption;
        int left;
    };
    for (const Button& b : {Button{"Command13", "增加", 120}, Button{"Command14", "删除", 1440},
                            Button{"Command15", "保存", 2760}}) {
        SCOPED_TRACE(b.name);
        auto* button = main->findChild<platform::CommandButton*>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->parentWidget(), frame);
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_EQ(platform::twipsGeometry(button), (platform::TwipsRect{b.left, 360, 975, 255}));
        EXPECT_EQ(button->backColor(), QColor(255, 255, 255));
        qhtest::moveAtTwips(button, 100, 100);
        EXPECT_EQ(button->backColor(), QColor(224, 224, 224));
        // The point lies right of the last button, which ends at 2760 + 975 = 3735 twips, so the
        // pointer is over bare frame and the button has to lose its hover colour.
        qhtest::moveAtTwips(frame, 6000, 400);
        EXPECT_EQ(button->backColor(), QColor(255, 255, 255));
    }
}

// The first opening fills three rows, the heading and two users. The second one has to shrink the
// grid to the heading and one empty row, leaving nothing of the earlier records behind.
TEST_F(UsersPage, AnEmptyTableShowsOneEmptyRowAlsoAfterShowingRecords) {
    app.addUser("bob", "pw");
    openPage();
    ASSERT_EQ(grid->rows(), 3);
    app.clearTable("yhb");
    openPage();
    EXPECT_EQ(gridCells(grid), (std::vector<QStringList>{{"", ""}}));
    EXPECT_EQ(grid->row(), 1);
}

// One delete and what it leaves in the table and in the grid. Rows are counted with the heading as
// row 0, so with admin, bob, carol and dave loaded, row 2 is bob, the second stored record.
struct DeleteCase {
    const char* name;
    std::vector<std::string> moreUsers;  // after admin
    int addedRows;                       // rows appended by 增加 before the delete
    int row;                             // the grid row deleted
    MsgResult answer;
    std::vector<std::string> tableAfter;
    std::vector<QStringList> gridAfter;
};

class UsersPageDelete : public qhtest::UsersPageTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(UsersPageDelete, DeletesTheStoredRecordAtTheRowsPosition) {
    const DeleteCase& c = GetParam();
    for (const auto& name : c.moreUsers) app.addUser(name, "pw-" + name);
    openPage();
    // Pressing again while the current row is still empty only warns, so an addedRows above 1
    // would still append a single row.
    for (int i = 0; i < c.addedRows; ++i) press("Command13");
    clickCell(grid, c.row, 1);
    boxes.clear();
    // The answer has to be queued before the press, because the question is asked and answered
    // while the press is being handled.
    boxes.answer(c.answer);
    press("Command14");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "是否需要删除?");
    EXPECT_EQ(boxes.last().title, "温馨提示");
    EXPECT_EQ(boxes.last().style, 65);
    EXPECT_TRUE(box->isHidden());
    EXPECT_EQ(names(), c.tableAfter);
    EXPECT_EQ(gridCells(grid), c.gridAfter);
}

// In the unsaved case admin and bob fill rows 1 and 2 and the added row is 3, with no record at
// that position: the row leaves the grid and the table stays as it was. Deleting the only row
// empties it instead, since the grid keeps one row below the heading. The case names become part
// of the test names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsersPageDelete,
    ::testing::Values(
        DeleteCase{"OnlyRowEmptiesItAndKeepsIt", {}, 0, 1, MsgResult::OK, {}, {{"", ""}}},
        DeleteCase{"UnsavedRowDeletesNothingStored", {"bob"}, 1, 3, MsgResult::OK, {"admin", "bob"},
                   {{"admin", kMask}, {"bob", kMask}}},
        DeleteCase{"RowTwoOfFourDeletesTheSecondRecord", {"bob", "carol", "dave"}, 0, 2, MsgResult::OK,
                   {"admin", "carol", "dave"}, {{"admin", kMask}, {"carol", kMask}, {"dave", kMask}}},
        DeleteCase{"LastRowOfThree", {"bob", "carol"}, 0, 3, MsgResult::OK, {"admin", "bob"},
                   {{"admin", kMask}, {"bob", kMask}}},
        DeleteCase{"CancelChangesNothing", {"bob"}, 0, 1, MsgResult::Cancel, {"admin", "bob"},
                   {{"admin", kMask}, {"bob", kMask}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UsersPage, AfterADeleteTheRowsBelowStillMatchTheirRecords) {
    app.addUser("bob", "pw-bob");
    app.addUser("carol", "pw-carol");
    openPage();
    clickCell(grid, 2, 1);
    // No answer is queued here; the responder's default lets the delete go ahead.
    press("Command14");
    // The stored password moved up with carol's row: saving keeps her hash.
    const auto before = passwords();
    press("Command15");
    EXPECT_EQ(names(), (std::vector<std::string>{"admin", "carol"}));
    EXPECT_EQ(passwords(), before);
    // A delete after that addresses the shifted positions.
    clickCell(grid, 2, 1);
    press("Command14");
    EXPECT_EQ(names(), (std::vector<std::string>{"admin"}));
}

TEST_F(UsersPage, AddTwiceWarnsTheSecondTimeAndAddsOneRow) {
    openPage();
    press("Command13");
    // The heading, admin and the new row.
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(boxes.count(), 0);
    press("Command13");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "当前有一条空记录");
    EXPECT_EQ(boxes.last().title, "温馨提示");
    EXPECT_EQ(boxes.last().style, 64);
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_TRUE(box->isHidden());
    // Only the current row is tested: from a filled row another empty row is added.
    clickCell(grid, 1, 1);
    press("Command13");
    EXPECT_EQ(grid->rows(), 4);
    EXPECT_EQ(grid->row(), 3);
    EXPECT_EQ(names(), (std::vector<std::string>{"admin"})) << "nothing is written before 保存";
}

TEST_F(UsersPage, AddWritesTheShownEditorsTextFirst) {
    openPage();
    clickCell(grid, 1, 1);
    // The editor opens with the cell's text and typing goes on at its end, so "2" makes "admin2".
    // The edit has to reach row 1 before the current cell moves to the new row, or the text would
    // end up in the wrong row. The editor then shows the new row's empty cell.
    typeText(box, "2");
    press("Command13");
    EXPECT_EQ(grid->textMatrix(1, 1), "admin2");
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(box->text(), "");
}

TEST_F(UsersPage, TheEditorLiesExactlyOverTheClickedCell) {
    app.addUser("bob", "pw");
    openPage();
    clickCell(grid, 2, 2);
    ASSERT_FALSE(box->isHidden());
    const int left = platform::leftTwips(grid), top = platform::topTwips(grid);
    // colPos and rowPos are measured from the grid, while the editor is a sibling of the grid, so
    // the grid's own left and top are added.
    EXPECT_EQ(box->geometry(), platform::twipsToPixels(left + grid->colPos(2), top + grid->rowPos(2), 5508, 300));
    // ... which is where the grid draws that cell.
    const QRect cell = grid->visualRect(grid->model()->index(1, 1));
    // The model leaves out the heading row and the fixed first column, so its index (1, 1) is the
    // grid's cell (2, 2). The two ways of reaching the rectangle may differ by one pixel through
    // rounding.
    const QPoint cellInFrame = grid->viewport()->mapTo(box->parentWidget(), cell.topLeft());
    EXPECT_NEAR(box->x(), cellInFrame.x(), 1);
    EXPECT_NEAR(box->y(), cellInFrame.y(), 1);
    EXPECT_NEAR(box->width(), cell.width(), 1);
    EXPECT_EQ(box->text(), kMask);
    EXPECT_EQ(main->focusWidget(), box);
}

TEST_F(UsersPage, EnterWalksTheCellsAndStopsHiddenOnTheLastOne) {
    app.addUser("bob", "pw");
    openPage();
    clickCell(grid, 1, 1);
    struct Step {
        QString typed;
        int row, col;  // current cell after Enter
        bool shown;
    };
    // Each Enter writes the editor's text into its cell, then goes right, and from the last column
    // to the name in the next row. "1" turns admin into admin1 and moves to (1, 2); "x" extends
    // the mask there and moves to (2, 1). On the last cell, (2, 2), "y" is still written, but the
    // current cell stays and the editor hides.
    const Step steps[] = {{"1", 1, 2, true}, {"x", 2, 1, true}, {"2", 2, 2, true}, {"y", 2, 2, false}};
    for (const Step& step : steps) {
        typeText(box, step.typed);
        pressKey(box, Qt::Key_Return);
        EXPECT_EQ(grid->row(), step.row) << step.typed.toStdString();
        EXPECT_EQ(grid->col(), step.col) << step.typed.toStdString();
        EXPECT_EQ(!box->isHidden(), step.shown) << step.typed.toStdString();
        EXPECT_EQ(box->text(), grid->textMatrix(step.row, step.col));
        EXPECT_EQ(platform::topTwips(box), platform::topTwips(grid) + grid->rowPos(step.row));
    }
    EXPECT_EQ(gridCells(grid), (std::vector<QStringList>{{"admin1", kMask + "x"}, {"bob2", kMask + "y"}}));
    EXPECT_EQ(grid->rows(), 3) << "Enter never adds a row";
    EXPECT_EQ(main->focusWidget(), grid);
}

TEST_F(UsersPage, TheEditorFollowsAWalkPastTheRowsInView) {
    for (int i = 2; i <= 40; ++i) app.addClearTextUser("user" + std::to_string(i), "pw");
    openPage();
    // Loading ends on the last row, so the grid is scrolled back for the walk to start at the top.
    grid->scrollToTop();
    clickCell(grid, 1, 1);
    // The visible area is converted to the coordinates of the editor's parent, so that it can be
    // compared with the editor's geometry. Testing the editor's centre allows a row that is partly
    // cut at the edge.
    const QRect view(grid->viewport()->mapTo(box->parentWidget(), QPoint(0, 0)), grid->viewport()->size());
    // admin and user2 to user40 make 40 rows of two cells, 80 in all. From the first cell, 79
    // steps reach the last one with the editor still shown; an 80th would hide it.
    for (int step = 0; step < 79; ++step) {
        pressKey(box, Qt::Key_Return);
        ASSERT_FALSE(box->isHidden()) << step;
        EXPECT_TRUE(view.contains(box->geometry().center())) << "row " << grid->row();
    }
    EXPECT_EQ(grid->row(), 40);
    EXPECT_EQ(grid->col(), 2);
}

TEST_F(UsersPage, EndingAnEditKeepsOrDropsTheTypedText) {
    app.addUser("bob", "pw");
    struct Case {
        const char* name;
        std::function<void(UsersPage&)> end;
        QString cell11;
    };
    // Only a click on the background keeps the typed text. A click on the frame or on another cell
    // drops it, and after Esc even a background click has nothing left to write.
    const Case cases[] = {
        {"Esc then a background click",
         [](UsersPage& t) {
             pressKey(t.box, Qt::Key_Escape);
             EXPECT_EQ(t.main->focusWidget(), t.grid);
             t.backgroundClick();
         },
         "admin"},
        {"background click", [](UsersPage& t) { t.backgroundClick(); }, "admin!"},
        {"frame click", [](UsersPage& t) { t.frameClick(); }, "admin"},
        {"click on another cell", [](UsersPage& t) { clickCell(t.grid, 2, 1); }, "admin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing is saved in between, so opening the page again brings back "admin" for the next
        // case.
        openPage();
        clickCell(grid, 1, 1);
        typeText(box, "!");
        c.end(*this);
        EXPECT_EQ(grid->textMatrix(1, 1), c.cell11);
    }
}

TEST_F(UsersPage, BackgroundClickHidesTheEditorAndFocusesTheGrid) {
    openPage();
    clickCell(grid, 1, 2);
    backgroundClick();
    EXPECT_TRUE(box->isHidden());
    EXPECT_EQ(main->focusWidget(), grid);
    // A hidden editor's leftover text is not written by a later background click.
    grid->setRow(1);
    grid->setCol(1);
    // A write at this point would put the password cell's text over the name in cell (1, 1).
    backgroundClick();
    EXPECT_EQ(grid->textMatrix(1, 1), "admin");
}

TEST_F(UsersPage, ClickOnAnotherCellMovesTheEditorThereWithThatCellsText) {
    app.addUser("bob", "pw");
    openPage();
    clickCell(grid, 1, 1);
    typeText(box, "zzz");
    clickCell(grid, 2, 1);
    EXPECT_EQ(grid->textMatrix(1, 1), "admin");
    EXPECT_FALSE(box->isHidden());
    EXPECT_EQ(box->text(), "bob");
    EXPECT_EQ(platform::topTwips(box), platform::topTwips(grid) + grid->rowPos(2));
}

TEST_F(UsersPage, SaveNumbersTheRowsOneToNWhateverGapsDeletesLeft) {
    for (const char* name : {"bob", "carol", "dave"}) app.addUser(name, "pw");
    openPage();
    // This save numbers the four users 1 to 4, which gives the delete below a known gap to leave.
    press("Command15");
    clickCell(grid, 2, 1);
    press("Command14");  // 区别 now 1, 3, 4
    EXPECT_EQ(app.column("yhb", "区别"), (std::vector<std::string>{"1", "3", "4"}));
    press("Command13");
    // Three users are left, so the added row is row 4. Enter after the name moves to the password
    // cell, and Enter there ends the walk with the editor hidden.
    clickCell(grid, 4, 1);
    typeText(box, "erin");
    pressKey(box, Qt::Key_Return);
    typeText(box, "pw-erin");
    pressKey(box, Qt::Key_Return);
    // Moving to row 1 makes the check on the current row below mean something: it is the save that
    // takes it to row 4.
    clickCell(grid, 1, 1);
    boxes.clear();
    press("Command15");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "保存成功");
    EXPECT_EQ(boxes.last().title, "保存提示");
    EXPECT_EQ(boxes.last().style, 64);
    EXPECT_EQ(names(), (std::vector<std::string>{"admin", "carol", "dave", "erin"}));
    EXPECT_EQ(app.column("yhb", "区别"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(grid->row(), 4) << "the current row ends on the last row";
    EXPECT_TRUE(box->isHidden());
}

TEST_F(UsersPage, AnEmptyCellStopsTheSaveBeforeAnythingIsWritten) {
    app.addUser("bob", "pw");
    const auto before = app.records("yhb");
    struct Case {
        const char* name;
        int row, col;
    };
    // Row 0 marks the case that adds an empty row instead of emptying a cell. With the name empty
    // in row 2, row 1 is complete, so a save that wrote while it checked would already have
    // touched the table.
    for (const Case& c : {Case{"empty name", 2, 1}, Case{"empty password", 1, 2}, Case{"new empty row", 0, 0}}) {
        SCOPED_TRACE(c.name);
        openPage();
        if (c.row)
            grid->setTextMatrix(c.row, c.col, "");
        else
            press("Command13");
        boxes.clear();
        press("Command15");
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, "为了保存信息的完整性，\r\n记录内容不能为空！");
        EXPECT_EQ(boxes.last().title, "输入提示");
        EXPECT_EQ(boxes.last().style, 64);
        EXPECT_EQ(app.records("yhb"), before);
    }
}

TEST_F(UsersPage, ANameTooLongForItsFieldInTheLastRowStopsTheSave) {
    app.addUser("bob", "pw");
    openPage();
    const auto before = app.records("yhb");
    const std::string exportBefore = qhtest::mdbExport(app.dataFile(), "yhb");
    // Makes sure that the export really holds records; two empty exports would compare equal at
    // the end and prove nothing.
    ASSERT_NE(exportBefore.find("bob"), std::string::npos) << exportBefore;
    press("Command13");
    // One character over the limit of 50, set directly in the grid without going through the
    // editor. The rows above it are valid, so the whole grid has to be checked before the first
    // record is written.
    grid->setTextMatrix(3, 1, QString(51, QChar(u'名')));
    grid->setTextMatrix(3, 2, "pw");
    press("Command15");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "第3行“用户名”列的内容超过了50个字符。\r\n保存没有进行，表中的记录保持不变。");
    EXPECT_EQ(boxes.last().title, "输入提示");
    EXPECT_EQ(app.records("yhb"), before);
    EXPECT_EQ(qhtest::mdbExport(app.dataFile(), "yhb"), exportBefore);
}

}  // namespace
