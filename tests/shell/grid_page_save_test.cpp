// The grid page mechanism on a page with date and amount columns (the expense table zcb):
// a save converts and checks every cell before anything is deleted, a cell the database
// cannot take stops it naming the row and the column, the running number counts as far as
// the stored 区别 field holds (a grid past a 16-bit field is refused), and the column hooks
// open and unload the dialogs they name.
#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "shell/editable_grid_page.h"
#include "store/data_control.h"
#include "support/app_folder.h"
#include "support/peer_readers.h"
#include "support/qt_widget_driver.h"

using qhtest::clickCell;

namespace {

// Seven fields in the order of the page's headers. The eighth field of zcb, 区别, is left out, so
// that the numbers found after a save come from the save.
const std::vector<std::string> kRecord1{"1", "2011-12-7", "餐饮", "我", "12.5", "现金", "午饭"};
const std::vector<std::string> kRecord2{"2", "2011-12-8", "交通", "我", "3", "现金", ""};

// The 8 columns are the grid's column 0 and the seven that have a width and a header. Column
// numbers in the tests therefore start at 1: 时间 is 2, 金额 is 5. Required cells end at column 6, so
// 备注 in column 7 may stay empty, as it does in kRecord2.
shell::GridPageParams expensePage() {
    shell::GridPageParams p;
    p.grid = QStringLiteral("ms2");
    p.editor = QStringLiteral("tx2");
    p.addButton = {QStringLiteral("Command4"), {120, 360, 975, 255}};
    p.deleteButton = {QStringLiteral("Command5"), {1440, 360, 975, 255}};
    p.saveButton = {QStringLiteral("Command6"), {2760, 360, 975, 255}};
    p.loadSource = "zcb";
    p.cols = 8;
    p.widths = {{1150}, {1150}, {1150}, {1150}, {1150}, {1150}, {3900}};
    p.headers = {"编号", "时间", "项目", "付款人", "金额", "账户", "备注"};
    p.addTestRow = shell::GridPageParams::AddTestRow::Last;
    p.addTestTo = 7;
    p.ownTable = "zcb";
    p.requiredThrough = 6;
    return p;
}

// The program's tables, but 区别 of zcb a 16-bit integer, as in a file written before.
std::vector<jet::TableSpec> shortCounterTables() {
    std::vector<jet::TableSpec> tables = store::schemaTables();
    for (jet::TableSpec& table : tables)
        if (table.name == "zcb")
            for (jet::ColumnSpec& column : table.columns)
                if (column.name == "区别") column.type = jet::ColumnType::Integer;
    return tables;
}

// Runs one EditableGridPage in a bare frame, without the main window. The two records are stored
// by the constructor; a test then calls makePage, edits the grid and saves with
// RewriteTableFromGrid, and compares the table before and after.
class GridPageSave : public ::testing::Test {
public:
    explicit GridPageSave(const std::vector<jet::TableSpec>& tables = store::schemaTables()) : app(tables) {
        app.addRow("zcb", kRecord1);
        app.addRow("zcb", kRecord2);
        frame.show();
    }

    // A step of its own and not part of the constructor, so that a test can first change the
    // parameters. The grid pointer is null until this has run.
    void makePage(shell::GridPageParams params = expensePage()) {
        page = std::make_unique<shell::EditableGridPage>(&frame, adodc1, std::move(params));
        page->LoadGridFromRecordset();
        grid = page->grid();
    }
    // Writes only as many columns as it is given, starting at column 1; the row must already exist
    // in the grid.
    void fillRow(int row, const std::vector<QString>& cells) {
        for (size_t c = 0; c < cells.size(); ++c) grid->setTextMatrix(row, int(c) + 1, cells[c]);
    }
    // Reads the data file by a second route, as CSV text, so the tests do not rest on app.records
    // alone.
    std::string exported() const { return qhtest::mdbExport(app.dataFile(), "zcb"); }

    qhtest::AppFolder app;
    platform::ScopedMsgResponder boxes;
    platform::Frame frame{nullptr, QStringLiteral("Frame2")};
    store::DataControl adodc1;
    // Declared after frame and adodc1, which it is built with, and so destroyed before them.
    std::unique_ptr<shell::EditableGridPage> page;
    platform::FlexGrid* grid = nullptr;
};

TEST_F(GridPageSave, LoadsByPositionWithoutTheRunningNumber) {
    makePage();
    ASSERT_EQ(grid->cols(), 8);
    EXPECT_EQ(qhtest::gridCells(grid), (std::vector<QStringList>{{"1", "2011-12-7", "餐饮", "我", "12.5", "现金", "午饭"},
                                                               {"2", "2011-12-8", "交通", "我", "3", "现金", ""}}));
}

// The typed date has slashes and a trailing space and is stored as 2011-12-9, so the save converts
// the cell and does not copy its text. The last field of each record is 区别: the two loaded rows,
// stored without a number, receive 1 and 2, and the added row 3.
TEST_F(GridPageSave, WritesEveryCellConvertedWithRunningNumbers) {
    makePage();
    page->addRow();
    fillRow(3, {"3", "2011/12/9 ", "书", "他", "-0.25", "卡", ""});
    page->RewriteTableFromGrid();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "保存成功");
    const auto rows = app.records("zcb");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], (std::vector<std::string>{"3", "2011-12-9", "书", "他", "-0.25", "卡", "", "3"}));
    EXPECT_EQ(app.column("zcb", "区别"), (std::vector<std::string>{"1", "2", "3"}));
    const std::string csv = exported();
    // The export writes the day with a time of zero, which shows that the field holds a date and
    // not the typed text.
    EXPECT_NE(csv.find("\"2011-12-09 00:00:00\""), std::string::npos) << csv;
}

// One cell that the table cannot take. The column is the grid's, counted from 1, and the message
// is only the first line of the box; the second line is the same for all cases and is added in the
// test.
struct BadCell {
    const char* name;
    int col;
    QString text;
    QString message;
};

class GridPageBadCell : public GridPageSave, public ::testing::WithParamInterface<BadCell> {};

TEST_P(GridPageBadCell, StopsTheSaveAndLeavesEveryRecordInPlace) {
    const BadCell& c = GetParam();
    makePage();
    const auto storedBefore = app.records("zcb");
    const std::string exportBefore = exported();
    // Makes sure that the export really holds the records. Two empty exports would be equal as
    // well, and the comparison at the end would prove nothing.
    ASSERT_NE(exportBefore.find("午饭"), std::string::npos) << exportBefore;
    page->addRow();
    // The row is valid in full before one cell is spoiled, so the box can only be about that cell.
    // It is the third row, after the two loaded ones, which is why the messages say 第3行.
    fillRow(3, {"3", "2011-12-9", "书", "他", "5", "卡", "备注"});
    grid->setTextMatrix(3, c.col, c.text);
    page->RewriteTableFromGrid();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, c.message + "\r\n保存没有进行，表中的记录保持不变。");
    EXPECT_EQ(boxes.last().title, "输入提示");
    EXPECT_EQ(boxes.last().style, 64);
    EXPECT_EQ(app.records("zcb"), storedBefore);
    EXPECT_EQ(exported(), exportBefore);
    EXPECT_EQ(qhtest::gridCells(grid).size(), 3u) << "the grid keeps what was typed";
}

// The dates fail on a month of 13 and on a word, the amounts on a unit and on a second point. The
// long text has 51 characters, one more than the limit of 50 that the message names.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridPageBadCell,
    ::testing::Values(
        BadCell{"ImpossibleDate", 2, "2011-13-45", "第3行“时间”列的“2011-13-45”不是有效的日期，日期请写成 2011-12-7 的样子。"},
        BadCell{"WordsForADate", 2, "明天", "第3行“时间”列的“明天”不是有效的日期，日期请写成 2011-12-7 的样子。"},
        BadCell{"AmountWithUnit", 5, "12元", "第3行“金额”列的“12元”不是这一列能保存的数字。"},
        BadCell{"AmountWithTwoPoints", 5, "1.2.3", "第3行“金额”列的“1.2.3”不是这一列能保存的数字。"},
        BadCell{"TextTooLong", 3, QString(51, QChar(u'长')), "第3行“项目”列的内容超过了50个字符。"}),
    [](const auto& info) { return std::string(info.param.name); });

// Grid rows 1..rows filled with a complete expense each.
void fillRows(platform::FlexGrid* grid, int rows) {
    // Row 0 holds the headers, so the grid needs one row more than the records.
    grid->setRows(rows + 1);
    // In the inner loop c starts at 1 for every row and moves on with each cell, up to column 6.
    // Column 7 is not touched: it may be empty, and the first loaded row keeps its 备注.
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; const QString& cell : {QString::number(r), QStringLiteral("2011-12-7"), QStringLiteral("项"),
                                                QStringLiteral("人"), QStringLiteral("1"), QStringLiteral("卡")})
            grid->setTextMatrix(r, c++, cell);
}

TEST_F(GridPageSave, TheRunningNumberCountsPastSixteenBitsInAThirtyTwoBitField) {
    makePage();
    fillRows(grid, 40000);
    page->RewriteTableFromGrid();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "保存成功");
    const auto numbers = app.column("zcb", "区别");
    ASSERT_EQ(numbers.size(), 40000u);
    // The index counts from 0, so this is the record numbered 32768, the first number that a
    // signed 16-bit field cannot hold.
    EXPECT_EQ(numbers[32767], "32768");
    EXPECT_EQ(numbers.back(), "40000");
}

class GridPageShortCounter : public GridPageSave {
public:
    GridPageShortCounter() : GridPageSave(shortCounterTables()) {}
};

// 32768 rows are one too many and nothing is written; 32767 rows are the most that can be numbered
// and are saved. The second save uses the same page and grid, so a refusal must leave both usable.
TEST_F(GridPageShortCounter, ASixteenBitFieldRefusesAGridItCannotNumber) {
    makePage();
    const std::string exportBefore = exported();
    fillRows(grid, 32768);
    page->RewriteTableFromGrid();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              "表格中有32768行记录，一次最多只能保存32767行。\r\n保存没有进行，表中的记录保持不变。");
    EXPECT_EQ(boxes.last().title, "输入提示");
    EXPECT_EQ(exported(), exportBefore);

    fillRows(grid, 32767);
    // Drops the box of the refused save, so that the count of 1 below belongs to the second save
    // alone.
    boxes.clear();
    page->RewriteTableFromGrid();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "保存成功");
    EXPECT_EQ(app.records("zcb").size(), 32767u);
    EXPECT_EQ(app.records("zcb").back().back(), "32767");
}

// The dialogs a page's columns open, as the calls the page makes.
struct DialogLog {
    QStringList calls;
    // Each pair is a grid column and the code passed to the opener: a click on column 2 logs
    // "calendar 3", one on column 5 "calculator 1". The callbacks point to this log, so it must
    // exist whenever one of them is called.
    shell::ColumnDialogs dialogs() {
        shell::ColumnDialogs d;
        d.calendarColumns = {{2, 3}};
        d.calculatorColumns = {{5, 1}};
        d.openCalendar = [this](int code) { calls << QStringLiteral("calendar %1").arg(code); };
        d.openCalculator = [this](int code) { calls << QStringLiteral("calculator %1").arg(code); };
        d.unloadCalendar = [this] { calls << "unload calendar"; };
        d.unloadCalculator = [this] { calls << "unload calculator"; };
        return d;
    }
};

TEST_F(GridPageSave, ColumnHooksOpenAndUnloadTheDialogsTheyName) {
    DialogLog log;
    auto params = expensePage();
    params.dialogs = log.dialogs();
    makePage(params);
    QLineEdit* box = page->editor().box();
    struct Step {
        const char* name;
        std::function<void()> act;
        QStringList calls;
        bool editorEnabled;
    };
    // The steps share one page and build on each other, so their order matters: the third needs
    // the editor that the second left disabled, and the fifth needs the plain column chosen by the
    // fourth. The calls are compared in order too. A click inside the editor on a plain column
    // unloads the calculator only, while a click on the cell itself unloads both dialogs.
    const Step steps[] = {
        {"click on the date column", [&] { clickCell(grid, 1, 2); }, {"calendar 3", "unload calculator"}, true},
        {"click on the amount column", [&] { clickCell(grid, 1, 5); }, {"unload calendar", "calculator 1"}, false},
        {"click inside the disabled editor", [&] { page->editor().editorClick(); }, {"calculator 1"}, false},
        {"click on a plain column", [&] { clickCell(grid, 2, 3); }, {"unload calendar", "unload calculator"}, true},
        {"click inside the editor on a plain column", [&] { page->editor().editorClick(); }, {"unload calculator"}, true},
        {"增加", [&] { page->addRow(); }, {"unload calendar", "unload calculator"}, true},
        {"frame click", [&] { page->frameClick(); }, {"unload calendar", "unload calculator"}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        log.calls.clear();
        step.act();
        EXPECT_EQ(log.calls, step.calls);
        EXPECT_EQ(box->isEnabled(), step.editorEnabled);
    }
}

}  // namespace
