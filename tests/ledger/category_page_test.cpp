// The category page: the kind switch, the majors and their sub-categories, the grid-only
// deletes and the two saves.
#include <QApplication>
#include <QLineEdit>
#include <gmock/gmock.h>

#include "ledger/category_page.h"
#include "ledger/ledger_page.h"
#include "ledger_fixture.h"
#include "platform/flexgrid.h"
#include "shell/main_window.h"
#include "support/qt_layout_check.h"

namespace qhtest {
namespace {

using Rows = std::vector<QStringList>;
using Texts = std::vector<std::string>;

// Each test fills the category tables in the fixture's folder, lets the page read them, and drives
// it through its buttons and two grids: ms3 holds the majors, ms4 the sub-categories of the major
// opened. Checks then read the grids for what is shown or the tables for what is stored. The two
// differ until Command9 saves the majors or Command12 the sub-categories, so a test of stored data
// must press one of these first, and chooseKind reloads the grids from the tables.
class CategoryPageTest : public LedgerTest {
protected:
    // Dereferences the cast at once, so main must exist and its Frame3 page must be a CategoryPage
    // before a test calls this.
    ledger::CategoryPage& page() { return *dynamic_cast<ledger::CategoryPage*>(main->page(QStringLiteral("Frame3"))); }
    // A major is stored as the first column of its sub-category records, not in a table of its
    // own. Two calls with the same major therefore give one row in ms3 and two rows in ms4.
    void addIncomeCategory(const std::string& major, const std::string& sub, const std::string& code) {
        folder.addRow("srflb", {major, sub, code});
    }
    // Row 0 is the heading, so the first major is row 1. The number means the row as the grid
    // stands now: after a delete or a save the same major may have moved.
    void openMajor(int row) { clickCell(grid("ms3"), row, 1); }
};

// Both kinds get a different major, so the grid content shows which table was read: zcflb for
// expenses after navigate(21), srflb for income after navigate(20).
TEST_F(CategoryPageTest, EnteredFromTheLedgerPageOnItsSide) {
    folder.addRow("zcflb", {"餐饮", "午餐", "wc"});
    addIncomeCategory("工资", "基本工资", "gz");
    main->navigate(21);
    press("CategoryButton");
    EXPECT_TRUE(control<QWidget>("Frame3")->isVisible());
    EXPECT_FALSE(control<QWidget>("Frame2")->isVisible());
    EXPECT_EQ(page().kind(), ledger::CategoryPage::Kind::Expense);
    EXPECT_EQ(gridCells(grid("ms3")), (Rows{{"餐饮"}}));

    // Leaving by navigation hides the page but it still has the expense kind. The next press must
    // take the kind from the ledger page's present side instead of keeping the old one.
    main->navigate(20);
    EXPECT_FALSE(control<QWidget>("Frame3")->isVisible());
    press("CategoryButton");
    EXPECT_EQ(page().kind(), ledger::CategoryPage::Kind::Income);
    EXPECT_EQ(gridCells(grid("ms3")), (Rows{{"工资"}}));
}

// The page shows in the pages' place: whole inside the window, and the navigation labels
// above it still take their clicks.
TEST_F(CategoryPageTest, ShownInsideTheWindowBelowTheNavigationLabels) {
    folder.addRow("zcflb", {"餐饮", "午餐", "wc"});
    main->navigate(21);
    press("CategoryButton");
    // Opening a major first means the layout check sees the page with ms4 filled, and the events
    // are run so that pending geometry changes are done before it measures.
    clickCell(grid("ms3"), 1, 1);
    QApplication::processEvents();
    EXPECT_THAT(layoutFaults(main.get()), ::testing::IsEmpty());

    QWidget* charts = control("Label12");
    const QPoint centre = charts->mapTo(main.get(), charts->rect().center());
    // The click goes to whatever widget lies on top at the label's centre, not to Label12 itself.
    // If the page covered the label, the page would get the click and Frame15 would stay hidden.
    QWidget* under = main->childAt(centre);
    ASSERT_NE(under, nullptr);
    click(under, under->mapFrom(main.get(), centre));
    EXPECT_TRUE(control("Frame15")->isVisible());
    EXPECT_FALSE(control("Frame3")->isVisible());
}

TEST_F(CategoryPageTest, KindSwitchStartsOver) {
    addIncomeCategory("工资", "基本工资", "gz");
    addIncomeCategory("工资", "奖金", "");
    addIncomeCategory("理财", "利息", "lx");
    page().chooseKind(ledger::CategoryPage::Kind::Income);
    EXPECT_EQ(grid("ms3")->textMatrix(0, 1), QStringLiteral("收入大类"));
    EXPECT_EQ(gridCells(grid("ms3")), (Rows{{"工资"}, {"理财"}}));
    // Until a major is opened the sub-category grid has nothing to belong to, so it stays
    // disabled; openMajor enables it.
    EXPECT_FALSE(grid("ms4")->isEnabled());
    openMajor(1);
    EXPECT_TRUE(grid("ms4")->isEnabled());
    EXPECT_EQ(page().openMajor(), QStringLiteral("工资"));
    EXPECT_EQ(gridCells(grid("ms4")), (Rows{{"基本工资", "gz"}, {"奖金", ""}}));

    press("Option4");
    EXPECT_EQ(grid("ms3")->textMatrix(0, 1), QStringLiteral("消费大类"));
    EXPECT_EQ(grid("ms4")->textMatrix(0, 1), QStringLiteral("消费细类"));
    EXPECT_EQ(grid("ms4")->textMatrix(0, 2), QStringLiteral("快速代码"));
    // No expense categories were added, so both grids must fall back to their heading and one
    // empty row, with nothing left of the income side.
    EXPECT_EQ(gridCells(grid("ms3")), (Rows{{""}}));
    EXPECT_EQ(gridCells(grid("ms4")), (Rows{{"", ""}}));
    EXPECT_FALSE(grid("ms4")->isEnabled());
    for (const char* button : {"Command10", "Command11", "Command12"}) EXPECT_FALSE(control<QWidget>(button)->isEnabled());
    // The sub-category column gets half of this width, 5015 / 2 = 2507.5. Cutting off the fraction
    // would give 2507 and fail the next check.
    EXPECT_EQ(grid("ms3")->colWidth(1), 5015);
    EXPECT_EQ(grid("ms4")->colWidth(1), 2508);  // 2507.5, the half to the even twip

    // A major without records shows one empty row, nothing left from the major before.
    press("Option3");
    openMajor(1);
    // Opening looks up records by the text in the cell, so writing a name that no record has into
    // row 2 gives a major without records. Major 1 is opened before it to leave two rows in ms4
    // that must vanish.
    grid("ms3")->setTextMatrix(2, 1, "无记录");
    openMajor(2);
    EXPECT_EQ(gridCells(grid("ms4")), (Rows{{"", ""}}));
}

TEST_F(CategoryPageTest, EditorsEnter) {
    addIncomeCategory("工资", "基本工资", "gz");
    page().chooseKind(ledger::CategoryPage::Kind::Income);
    openMajor(1);
    QLineEdit* tx3 = editor("tx3");
    EXPECT_TRUE(tx3->isVisible());
    typeEnter(tx3, "薪水");
    EXPECT_FALSE(tx3->isVisible());
    EXPECT_EQ(grid("ms3")->textMatrix(1, 1), QStringLiteral("薪水"));
    // Enter changed the cell but not the table, so the open major keeps the name its records are
    // stored under and ms4 keeps its rows.
    EXPECT_EQ(page().openMajor(), QStringLiteral("工资"));
    EXPECT_EQ(gridCells(grid("ms4")), (Rows{{"基本工资", "gz"}}));

    QLineEdit* tx4 = editor("tx4");
    clickCell(grid("ms4"), 1, 1);
    typeEnter(tx4, "底薪");
    // Enter in column 1 moves the editor on to the code column and loads the code already there.
    // Enter in column 2 ends the walk: the editor hides and, although this is the last row, none
    // is added.
    EXPECT_TRUE(tx4->isVisible());
    EXPECT_EQ(grid("ms4")->col(), 2);
    EXPECT_EQ(tx4->text(), QStringLiteral("gz"));
    typeEnter(tx4, "dx");
    EXPECT_FALSE(tx4->isVisible());
    EXPECT_EQ(grid("ms4")->rows(), 2);
    EXPECT_EQ(gridCells(grid("ms4")), (Rows{{"底薪", "dx"}}));
}

TEST_F(CategoryPageTest, AddAndDeleteActOnTheGrids) {
    addIncomeCategory("工资", "基本工资", "gz");
    addIncomeCategory("理财", "利息", "lx");
    page().chooseKind(ledger::CategoryPage::Kind::Income);
    platform::FlexGrid* ms3 = grid("ms3");

    press("Command7");  // current row 1 has content
    // rows() counts the heading: 1 + 2 majors + the new row = 4.
    EXPECT_EQ(ms3->rows(), 4);
    EXPECT_TRUE(editor("tx3")->isVisible());
    press("Command7");  // the new row is empty
    EXPECT_EQ(boxes.last().text, QStringLiteral("当前有一条空记录"));
    EXPECT_EQ(ms3->rows(), 4);

    // 删除 changes no table.
    ms3->setRow(1);
    press("Command8");
    EXPECT_EQ(gridCells(ms3), (Rows{{"理财"}, {""}}));
    EXPECT_EQ(folder.rowCount("srflb"), 2u);

    // With 工资 deleted from the grid, 理财 has moved up to row 1.
    openMajor(1);
    press("Command11");  // the only sub-category row stays
    EXPECT_EQ(gridCells(grid("ms4")), (Rows{{"利息", "lx"}}));
    press("Command10");
    EXPECT_EQ(grid("ms4")->rows(), 3);
    press("Command10");
    EXPECT_EQ(boxes.last().text, QStringLiteral("当前有一条空记录"));
    EXPECT_EQ(grid("ms4")->rows(), 3);
}

TEST_F(CategoryPageTest, SavingTheMajors) {
    addIncomeCategory("工资", "基本工资", "gz");
    addIncomeCategory("工资", "奖金", "jj");
    addIncomeCategory("理财", "利息", "lx");
    page().chooseKind(ledger::CategoryPage::Kind::Income);
    platform::FlexGrid* ms3 = grid("ms3");
    ms3->setTextMatrix(2, 1, "兼职");  // 理财 renamed: removed, 兼职 added
    press("Command7");
    // The press before added row 3 and made 4 rows; this one is refused because row 3 is still
    // empty. Once row 3 has text, the third press adds row 4, and the save drops that empty last
    // row: 5 rows become 4.
    press("Command7");
    ms3->setTextMatrix(3, 1, "它's");
    press("Command7");  // an empty last row
    press("Command9");
    EXPECT_EQ(boxes.last().text, QStringLiteral("保存成功"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("保存提示"));
    EXPECT_EQ(ms3->rows(), 4);
    // The unchanged major keeps its two records as they were. A new major is appended as one
    // record with an empty sub-category, since a major needs a record to exist.
    EXPECT_EQ(folder.column("srflb", "收入大类"), (Texts{"工资", "工资", "兼职", "它's"}));
    EXPECT_EQ(folder.column("srflb", "收入细类"), (Texts{"基本工资", "奖金", "", ""}));

    // A major holding a quote reaches the sub-category query and save as a value.
    openMajor(3);
    EXPECT_EQ(page().openMajor(), QStringLiteral("它's"));
    grid("ms4")->setTextMatrix(1, 1, "稿费");
    grid("ms4")->setTextMatrix(1, 2, "gf");
    press("Command10");
    press("Command12");
    EXPECT_EQ(boxes.last().text, QStringLiteral("保存成功"));
    // Reloading before the check makes ms4 show what was stored, not what was typed. The empty row
    // added by Command10 must not come back.
    page().chooseKind(ledger::CategoryPage::Kind::Income);
    openMajor(3);
    EXPECT_EQ(gridCells(grid("ms4")), (Rows{{"稿费", "gf"}}));
    openMajor(1);
    EXPECT_EQ(gridCells(grid("ms4")), (Rows{{"基本工资", "gz"}, {"奖金", "jj"}}));
}

TEST_F(CategoryPageTest, MajorsThatDifferOnlyInLetterCaseAreOneMajor) {
    addIncomeCategory("Food", "lunch", "l");
    addIncomeCategory("food", "dinner", "d");
    addIncomeCategory("工资", "奖金", "jj");
    page().chooseKind(ledger::CategoryPage::Kind::Income);
    EXPECT_EQ(gridCells(grid("ms3")), (Rows{{"Food"}, {"工资"}}));
    // The grid shows one spelling, Food, for two stored ones. A save that compared names by exact
    // case would take "food" for a removed major and lose its dinner record.
    press("Command9");  // nothing changed
    EXPECT_EQ(boxes.last().text, QStringLiteral("保存成功"));
    EXPECT_EQ(folder.records("srflb"),
              (std::vector<Texts>{{"Food", "lunch", "l"}, {"food", "dinner", "d"}, {"工资", "奖金", "jj"}}));

    // Written in another case it is still that major; removed, every record of it goes.
    grid("ms3")->setTextMatrix(1, 1, "FOOD");
    press("Command9");
    EXPECT_EQ(folder.column("srflb", "收入细类"), (Texts{"lunch", "dinner", "奖金"}));
    page().chooseKind(ledger::CategoryPage::Kind::Income);
    press("Command8");
    press("Command9");
    EXPECT_EQ(folder.records("srflb"), (std::vector<Texts>{{"工资", "奖金", "jj"}}));
}

TEST_F(CategoryPageTest, SavingTheSubCategories) {
    addIncomeCategory("工资", "基本工资", "gz");
    addIncomeCategory("理财", "利息", "lx");
    page().chooseKind(ledger::CategoryPage::Kind::Income);
    openMajor(1);
    platform::FlexGrid* ms4 = grid("ms4");
    // The major's cell given another text: the save still goes under the major opened.
    grid("ms3")->setTextMatrix(1, 1, "改名");
    // The heading and four rows: 底薪, an empty one, 加班 without a code, and an empty one. The save
    // cuts the last row from the grid, leaving 4 rows, and stores just the two with content.
    ms4->setRows(5);
    ms4->setTextMatrix(1, 1, "底薪");
    ms4->setTextMatrix(1, 2, "dx");
    ms4->setTextMatrix(3, 1, "加班");  // row 2 empty in the middle, row 4 empty last
    press("Command12");
    EXPECT_EQ(ms4->rows(), 4);
    // Saving deletes the major's old records and appends the new ones, so 工资 now comes after 理财.
    // That is why the next part opens it as row 2 and asserts its name first.
    EXPECT_EQ(folder.column("srflb", "收入大类"), (Texts{"理财", "工资", "工资"}));
    EXPECT_EQ(folder.column("srflb", "收入细类"), (Texts{"利息", "底薪", "加班"}));
    EXPECT_EQ(folder.column("srflb", "快速代码"), (Texts{"lx", "dx", ""}));

    // Only an empty row: every record of the major goes, and the save still reports success.
    page().chooseKind(ledger::CategoryPage::Kind::Income);
    openMajor(2);
    ASSERT_EQ(page().openMajor(), QStringLiteral("工资"));
    ms4->setRows(2);
    ms4->setTextMatrix(1, 1, "");
    ms4->setTextMatrix(1, 2, "");
    press("Command12");
    EXPECT_EQ(boxes.last().text, QStringLiteral("保存成功"));
    // A major without records is no longer stored at all, so 工资 itself is gone while 理财 is
    // untouched.
    EXPECT_EQ(folder.column("srflb", "收入大类"), Texts{"理财"});
}

}  // namespace
}  // namespace qhtest
