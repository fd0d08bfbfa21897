// What the borrow/lend, savings accounts and budget pages do alike, as one table of the
// three pages: 增加, 删除, 保存 with its checks, the rewrite in grid order as the file's own
// types, and a cell the file cannot take, which leaves the table as it was.
#include <QLineEdit>
#include <QTest>

#include "accounts_fixture.h"
#include "platform/flexgrid.h"
#include "shell/main_window.h"

namespace qhtest {
namespace {

using Rows = std::vector<QStringList>;
using Records = std::vector<std::vector<std::string>>;

const QString kIncomplete = QStringLiteral("为了保存信息的完整性，\r\n除备注信息外记录内容不能为空！");

struct PageCase {
    const char* name;
    int16_t code;
    const char* grid;
    const char* add;
    const char* remove;
    const char* save;
    std::string table;
    int required;  // columns 1..required must be filled; the next one is the remark
    std::vector<std::vector<std::string>> stored;  // three records, 区别 left out
    QStringList typed;                             // a grid row as the user fills it
    std::string typedExported;                     // that row in mdb-export's CSV, 区别 last
    int badCol;
    QString badText;
    int amountCol;  // a column that opens the calculator
};

std::ostream& operator<<(std::ostream& out, const PageCase& c) { return out << c.name; }

class GridPages : public AccountsTest, public ::testing::WithParamInterface<PageCase> {
protected:
    explicit GridPages(const std::vector<jet::TableSpec>& tables = store::schemaTables()) : AccountsTest(tables) {}
    void store() {
        for (const auto& record : GetParam().stored) folder.addRow(GetParam().table, record);
    }
    void open() { main->navigate(GetParam().code); }
    platform::FlexGrid* ms() { return grid(QString::fromLatin1(GetParam().grid)); }
    void press(const char* button) { PageWindowTest::press(QString::fromLatin1(button)); }
    Records storedRecords(std::vector<int> which) const {
        Records out;
        for (int i : which) {
            auto record = GetParam().stored[size_t(i)];
            out.push_back(record);
        }
        return out;
    }
    // The table's records without 区别, as text.
    Records fields() const {
        Records out = records(GetParam().table);
        for (auto& record : out) record.pop_back();
        return out;
    }
    void typeRow(int row, const QStringList& cells) {
        for (int c = 0; c < cells.size(); ++c) ms()->setTextMatrix(row, c + 1, cells[c]);
    }
};

TEST_P(GridPages, OpeningShowsTheRecordsInStoredOrderOrOneEmptyRow) {
    open();
    EXPECT_EQ(ms()->rows(), 2);
    EXPECT_TRUE(ms()->textMatrix(1, 1).isEmpty());
    store();
    open();
    ASSERT_EQ(ms()->rows(), 4);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(ms()->textMatrix(r, 1).toStdString(), GetParam().stored[size_t(r - 1)][0]);
    EXPECT_EQ(ms()->row(), 3);
    folder.clearTable(GetParam().table);
    open();
    EXPECT_EQ(ms()->rows(), 2);
    EXPECT_TRUE(ms()->textMatrix(1, 1).isEmpty());
}

TEST_P(GridPages, AddTwiceAddsOneRow) {
    store();
    open();
    press(GetParam().add);
    EXPECT_EQ(ms()->rows(), 5);
    EXPECT_EQ(boxes.count(), 0);
    press(GetParam().add);
    EXPECT_EQ(ms()->rows(), 5);
    EXPECT_EQ(boxTexts(), QStringLiteral("当前有一条空记录"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("温馨提示"));
    EXPECT_EQ(boxes.last().style, 64);
    EXPECT_EQ(ms()->row(), 4);
}

TEST_P(GridPages, DeleteRemovesTheRowAndItsRecord) {
    store();
    open();
    // Cancel keeps everything.
    boxes.answer(platform::MsgResult::Cancel);
    ms()->setRow(1);
    press(GetParam().remove);
    EXPECT_EQ(boxTexts(), QStringLiteral("是否需要删除?"));
    EXPECT_EQ(boxes.last().style, 65);
    EXPECT_EQ(ms()->rows(), 4);

    // Row 1 of three: the rows below move up and still match the records.
    press(GetParam().remove);
    EXPECT_EQ(fields(), storedRecords({1, 2}));
    ASSERT_EQ(ms()->rows(), 3);
    EXPECT_EQ(ms()->textMatrix(1, 1).toStdString(), GetParam().stored[1][0]);
    EXPECT_EQ(ms()->textMatrix(2, 1).toStdString(), GetParam().stored[2][0]);

    // A row added and not saved has no record.
    press(GetParam().add);
    ms()->setRow(3);
    press(GetParam().remove);
    EXPECT_EQ(ms()->rows(), 3);
    EXPECT_EQ(fields(), storedRecords({1, 2}));

    // The only row left is emptied, not removed.
    ms()->setRow(1);
    press(GetParam().remove);
    ms()->setRow(1);
    press(GetParam().remove);
    EXPECT_EQ(folder.rowCount(GetParam().table), 0u);
    ASSERT_EQ(ms()->rows(), 2);
    for (int c = 1; c < ms()->cols(); ++c) EXPECT_TRUE(ms()->textMatrix(1, c).isEmpty()) << c;
}

TEST_P(GridPages, SaveNeedsEveryCellButTheRemark) {
    store();
    const Records before = records(GetParam().table);
    for (int empty = 1; empty <= GetParam().required; ++empty) {
        open();
        press(GetParam().add);
        QStringList cells = GetParam().typed;
        cells[empty - 1].clear();
        typeRow(4, cells);
        press(GetParam().save);
        EXPECT_EQ(boxTexts(), kIncomplete) << empty;
        EXPECT_EQ(boxes.last().title, QStringLiteral("输入提示"));
        EXPECT_EQ(records(GetParam().table), before) << empty;
    }
    // The remark may stay empty.
    open();
    press(GetParam().add);
    QStringList cells = GetParam().typed;
    cells[GetParam().required].clear();
    typeRow(4, cells);
    press(GetParam().save);
    EXPECT_EQ(boxTexts(), QStringLiteral("保存成功"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("保存提示"));
    EXPECT_EQ(folder.rowCount(GetParam().table), 4u);
}

// The rewrite keeps the grid's order, numbers it 1..n and stores dates as dates and amounts
// as numbers (mdb-export prints a date as "2011-05-03 00:00:00" and a number bare).
TEST_P(GridPages, SaveRewritesTheTableInGridOrder) {
    store();
    open();
    // The first row moved to the end: the grid reordered by a delete and an add.
    ms()->setRow(1);
    press(GetParam().remove);
    press(GetParam().add);
    typeRow(3, GetParam().typed);
    press(GetParam().save);
    ASSERT_EQ(boxTexts(), QStringLiteral("保存成功"));
    EXPECT_EQ(ms()->row(), 3);
    EXPECT_EQ(folder.column(GetParam().table, "区别"), (std::vector<std::string>{"1", "2", "3"}));
    const Records saved = fields();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0], GetParam().stored[1]);
    EXPECT_EQ(saved[1], GetParam().stored[2]);
    // The last line of the outside reader's export is the typed row, with its types.
    const std::string csv = exported(GetParam().table);
    EXPECT_EQ(csv.substr(csv.rfind('\n', csv.size() - 2) + 1), GetParam().typedExported + "\n") << csv;
}

TEST_P(GridPages, ACellTheFileCannotTakeLeavesTheTableAsItWas) {
    store();
    const Records before = records(GetParam().table);
    const std::string csvBefore = exported(GetParam().table);
    open();
    press(GetParam().add);
    QStringList cells = GetParam().typed;
    cells[GetParam().badCol - 1] = GetParam().badText;
    typeRow(4, cells);
    press(GetParam().save);
    EXPECT_TRUE(boxTexts().startsWith(QStringLiteral("第4行“%1”列").arg(ms()->textMatrix(0, GetParam().badCol))))
        << boxTexts().toStdString();
    EXPECT_TRUE(boxTexts().contains(GetParam().badText));
    EXPECT_EQ(records(GetParam().table), before);
    EXPECT_EQ(exported(GetParam().table), csvBefore);
}

// The calculator takes no keys: while it serves the disabled editor, the keyboard stays with
// the grid, so a key typed then presses none of the page's buttons.
TEST_P(GridPages, AKeyTypedWhileTheCalculatorIsShownPressesNoButton) {
    store();
    open();
    clickCell(ms(), 1, GetParam().amountCol);
    ASSERT_TRUE(calculatorShown());
    EXPECT_EQ(main->focusWidget(), ms());
    QTest::keyClick(main->focusWidget(), Qt::Key_Space);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(ms()->rows(), 4);
}

// The files made here number 区别 in 32 bits: a save of more than 32,767 rows goes through.
TEST_P(GridPages, MoreRowsThanASixteenBitCounterHoldsAreSaved) {
    open();
    platform::FlexGrid* grid = ms();
    grid->setRows(32768 + 1);
    for (int r = 1; r < grid->rows(); ++r) typeRow(r, GetParam().typed);
    press(GetParam().save);
    EXPECT_EQ(boxTexts(), QStringLiteral("保存成功"));
    EXPECT_EQ(folder.rowCount(GetParam().table), 32768u);
}

// The program's schema with the 区别 of every grid-page table a 16-bit integer, as in files
// written before.
std::vector<jet::TableSpec> shortCounterSchema() {
    std::vector<jet::TableSpec> tables = store::schemaTables();
    for (auto& table : tables)
        for (auto& column : table.columns)
            if (column.name == "区别") column.type = jet::ColumnType::Integer;
    return tables;
}

class GridPagesOnAnOlderFile : public GridPages {
protected:
    GridPagesOnAnOlderFile() : GridPages(shortCounterSchema()) {}
};

TEST_P(GridPagesOnAnOlderFile, MoreRowsThanItsSixteenBitCounterHoldsAreRefused) {
    store();
    const Records before = records(GetParam().table);
    open();
    platform::FlexGrid* grid = ms();
    grid->setRows(32767 + 2);
    for (int r = 1; r < grid->rows(); ++r) typeRow(r, GetParam().typed);
    press(GetParam().save);
    EXPECT_TRUE(boxTexts().startsWith(QStringLiteral("表格中有32768行记录，一次最多只能保存32767行。")))
        << boxTexts().toStdString();
    EXPECT_EQ(records(GetParam().table), before);
}

const PageCase kPages[] = {
    PageCase{"BorrowLend", 1, "ms1", "Command1", "Command2", "Command3", "jcb", 7,
             {{"现金", "2011-5-1", "500", "100", "400", "本人", "李四", "一"},
              {"银行", "2011-5-2", "80", "0", "80", "本人", "王五", "二"},
              {"支付宝", "2011-5-3", "20.5", "20.5", "0", "本人", "赵六", "三"}},
             {"信用卡", "2011-5-9", "200", "50", " 150", "本人", "孙七", "四"},
             "\"信用卡\",\"2011-05-09 00:00:00\",200.0000,50.0000,150.0000,\"本人\",\"孙七\",\"四\",3",
             2, "2011-13-45", 3},
    PageCase{"Savings", 6, "ms7", "Command19", "Command20", "Command21", "zhb", 9,
             {{"工资卡", "1000", "200", "50", "0", "0", "0", "0", "1150", "一"},
              {"现金", "100", "0", "0", "0", "0", "0", "0", "100", "二"},
              {"存折", "5000", "0", "0", "0", "0", "0", "0", "5000", "三"}},
             {"余额宝", "10", "1", "2", "3", "4", "5", "6", " 7", "四"},
             "\"余额宝\",10.0000,1.0000,2.0000,3.0000,4.0000,5.0000,6.0000,7.0000,\"四\",3",
             4, "12abc", 2},
    PageCase{"Budget", 5, "ms6", "Command16", "Command17", "Command18", "ysb", 3,
             {{"2011-5-1", "餐饮", "1500", "一"}, {"2011-5-1", "交通", "300", "二"}, {"2011-6-1", "房租", "2000", "三"}},
             {"2011-5-20", "书", "99.5", "四"},
             "\"2011-05-20 00:00:00\",\"书\",99.5000,\"四\",3",
             1, "2011-13-45", 3},
};

std::string pageName(const ::testing::TestParamInfo<PageCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Accounts, GridPages, ::testing::ValuesIn(kPages), pageName);
INSTANTIATE_TEST_SUITE_P(Accounts, GridPagesOnAnOlderFile, ::testing::ValuesIn(kPages), pageName);

}  // namespace
}  // namespace qhtest
