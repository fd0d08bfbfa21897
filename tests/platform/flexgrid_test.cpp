// The flex grid: counts, cells, sizes and positions in twips, removing rows, the current
// cell, clicks, and a 100k-row table.
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/flexgrid.h"
#include "platform/twips.h"

using platform::FlexGrid;

namespace {

// A grid laid out like the users page's: 3 columns, column 0 300 wide, rows 300 high.
struct GridFixture : ::testing::Test {
    QWidget frame;
    FlexGrid* grid = new FlexGrid(&frame, "ms5");

    void SetUp() override {
        frame.resize(900, 500);
        platform::placeTwips(grid, 120, 840, 11415 / 2, 4815);
        grid->setCols(3);
        grid->setColWidth(0, 300);
        grid->setColWidth(1, 2000);
        grid->setColWidth(2, 3000);
        grid->setRowHeight(0, 300);
        grid->setRowHeight(1, 300);
        grid->setTextMatrix(0, 1, "用户名");
        grid->setTextMatrix(0, 2, "用户密码");
        frame.show();
    }

    void fillRows(int rows) {
        grid->setRows(rows);
        for (int r = 1; r < rows; ++r) {
            grid->setRowHeight(r, 300);
            grid->setTextMatrix(r, 1, QString("name%1").arg(r));
            grid->setTextMatrix(r, 2, QString("pw%1").arg(r));
        }
    }

    QRect cellRectPixels(int row, int col) {
        return grid->visualRect(grid->model()->index(row - 1, col - 1))
            .translated(grid->viewport()->mapTo(grid, QPoint(0, 0)));
    }
};

}  // namespace

TEST_F(GridFixture, StartsWithOneDataRowAndKeepsWhatIsSet) {
    EXPECT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->cols(), 3);
    EXPECT_EQ(grid->textMatrix(0, 2), "用户密码");
    EXPECT_EQ(grid->colWidth(2), 3000);
    EXPECT_EQ(grid->rowHeight(1), 300);
    grid->setRow(1);
    grid->setCol(2);
    grid->setText("x");
    EXPECT_EQ(grid->textMatrix(1, 2), "x");
    // Outside the grid: nothing is written, nothing is read.
    grid->setTextMatrix(5, 1, "lost");
    EXPECT_EQ(grid->textMatrix(5, 1), "");
    // A grid keeps one fixed and one data row / column.
    grid->setRows(0);
    EXPECT_EQ(grid->rows(), 2);
}

TEST_F(GridFixture, PositionsMatchWhereCellsAreDrawn) {
    fillRows(40);
    QApplication::processEvents();
    const double tx = platform::twipsPerPixelX(), ty = platform::twipsPerPixelY();
    EXPECT_EQ(grid->colPos(0), platform::pixelsToTwipsX(grid->frameWidth()));
    // Column 1 begins after the 300-twip fixed column; column 2 after column 1's width.
    EXPECT_NEAR(grid->colPos(2) - grid->colPos(1), 2000, tx);
    EXPECT_NEAR(grid->colPos(1) - grid->colPos(0), 300, tx);
    EXPECT_NEAR(grid->rowPos(3) - grid->rowPos(2), 300, ty);
    for (auto [r, c] : {std::pair{1, 1}, {3, 2}, {10, 1}}) {
        const QRect cell = cellRectPixels(r, c);
        EXPECT_EQ(platform::twipsToPixelsX(grid->colPos(c)), cell.left()) << r << "," << c;
        EXPECT_EQ(platform::twipsToPixelsY(grid->rowPos(r)), cell.top()) << r << "," << c;
    }
    // Scrolled down, a row's position follows where it is drawn.
    grid->verticalScrollBar()->setValue(5);
    QApplication::processEvents();
    EXPECT_EQ(platform::twipsToPixelsY(grid->rowPos(10)), cellRectPixels(10, 1).top());
    EXPECT_LT(grid->rowPos(10), grid->rowPos(0) + 9 * 300);
}

TEST_F(GridFixture, RemoveItemMovesLaterRowsUpAndKeepsTheLastDataRow) {
    fillRows(5);  // data rows 1..4
    grid->setRowHeight(3, 600);
    grid->removeItem(2);
    EXPECT_EQ(grid->rows(), 4);
    EXPECT_EQ(grid->textMatrix(2, 1), "name3");
    EXPECT_EQ(grid->rowHeight(2), 600);
    EXPECT_EQ(grid->textMatrix(3, 2), "pw4");
    grid->setRow(3);
    grid->removeItem(3);
    EXPECT_EQ(grid->row(), 2) << "current row past the end moves to the last row";
    grid->removeItem(1);
    EXPECT_EQ(grid->rows(), 2);
    grid->removeItem(1);
    EXPECT_EQ(grid->rows(), 2) << "the only data row stays";
    EXPECT_EQ(grid->textMatrix(1, 1), "name3");
}

TEST_F(GridFixture, ClickMakesTheCellCurrentThenFires) {
    fillRows(6);
    QApplication::processEvents();
    QSignalSpy clicks(grid, &FlexGrid::Click);
    int rowAtClick = -1, colAtClick = -1;
    QObject::connect(grid, &FlexGrid::Click, [&] {
        rowAtClick = grid->row();
        colAtClick = grid->col();
    });
    const QRect cell = grid->visualRect(grid->model()->index(3 - 1, 2 - 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(rowAtClick, 3);
    EXPECT_EQ(colAtClick, 2);
    // A click on the header row fires too and leaves the current cell.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(grid->row(), 3);
    // Setting the current cell by code fires nothing and the view follows it.
    grid->setRow(5);
    grid->setCol(1);
    QApplication::processEvents();
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(4, 0));
}

TEST_F(GridFixture, GrowingTheGridAddsEmptyCellsAndShrinkingDropsTheLastRows) {
    fillRows(4);
    grid->setRows(3);
    grid->setRows(6);
    EXPECT_EQ(grid->textMatrix(2, 1), "name2");
    EXPECT_EQ(grid->textMatrix(3, 1), "") << "a dropped row comes back empty";
    EXPECT_EQ(grid->rowHeight(5), 300);
    grid->setCols(2);
    grid->setCols(3);
    EXPECT_EQ(grid->textMatrix(1, 2), "");
    QApplication::processEvents();
    EXPECT_EQ(grid->model()->rowCount(), 5);
    EXPECT_EQ(grid->model()->columnCount(), 2);
}

TEST_F(GridFixture, HundredThousandRowsByElevenColumnsOpenAndScroll) {
    grid->setCols(11);
    const int rows = 100001;
    // Filled the way a page load fills it: one row added at a time.
    for (int r = 1; r < rows; ++r) {
        if (r > 1) grid->setRows(grid->rows() + 1);
        grid->setRow(r);
        grid->setRowHeight(r, 300);
        for (int c = 1; c < 11; ++c) grid->setTextMatrix(r, c, QString::number(r * 11 + c));
    }
    QApplication::processEvents();
    EXPECT_EQ(grid->rows(), rows);
    EXPECT_EQ(grid->model()->rowCount(), rows - 1);
    EXPECT_EQ(grid->row(), rows - 1);
    EXPECT_EQ(grid->textMatrix(rows - 1, 10), QString::number((rows - 1) * 11 + 10));
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(platform::twipsToPixelsY(grid->rowPos(rows - 1)), cellRectPixels(rows - 1, 1).top());
    grid->removeItem(1);
    EXPECT_EQ(grid->textMatrix(1, 1), QString::number(2 * 11 + 1));
}

// A disabled grid (the statistics views) marks no current cell: it looks like the cells around it.
TEST_F(GridFixture, ADisabledGridMarksNoCurrentCell) {
    fillRows(3);
    grid->setRow(1);
    grid->setCol(1);
    grid->setEnabled(false);
    QApplication::processEvents();
    const QImage shot = grid->grab().toImage();
    const QPoint current = cellRectPixels(1, 1).topLeft() + QPoint(2, 2);
    const QPoint below = cellRectPixels(2, 1).topLeft() + QPoint(2, 2);
    EXPECT_EQ(shot.pixelColor(current), shot.pixelColor(below));
}

// Cells are packed one block per row: whatever order cells, rows and columns change in, every
// cell reads back (through the grid and through the view's model) as a grid of plain strings
// would hold it. A fixed sequence of random steps against such a grid.
TEST_F(GridFixture, PackedCellsReadBackAsWrittenInAnyOrder) {
    std::vector<std::vector<QString>> expected(2, std::vector<QString>(3));
    expected[0] = {QString(), "用户名", "用户密码"};
    const QString texts[] = {"", "a", "用户", "2011-12-7", QString(70000, QChar(u'长')), "1.25", "x y"};
    quint32 seed = 7;
    auto next = [&seed](int below) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(below));
    };
    for (int step = 0; step < 3000; ++step) {
        const int what = next(20);
        const int rows = int(expected.size()), cols = int(expected[0].size());
        if (what < 12) {
            const int r = next(rows), c = next(cols);
            const QString& text = texts[next(7)];
            grid->setTextMatrix(r, c, text);
            expected[size_t(r)][size_t(c)] = text;
        } else if (what < 15) {
            // A row's texts from a column on, one more than fits: the last is dropped.
            const int r = next(rows), from = next(cols);
            std::vector<QString> row;
            for (int c = from; c <= cols; ++c) row.push_back(texts[next(7)]);
            grid->setRowTexts(r, from, row);
            for (int c = from; c < cols; ++c) expected[size_t(r)][size_t(c)] = row[size_t(c - from)];
        } else if (what < 17) {
            const int r = 1 + next(rows - 1);
            grid->removeItem(r);
            if (rows > 2) expected.erase(expected.begin() + r);
        } else if (what < 19) {
            const int to = 2 + next(12);
            grid->setRows(to);
            expected.resize(size_t(to), std::vector<QString>(size_t(cols)));
        } else {
            const int to = 2 + next(5);
            grid->setCols(to);
            for (auto& row : expected) row.resize(size_t(to));
        }
        ASSERT_EQ(grid->rows(), int(expected.size()));
        ASSERT_EQ(grid->cols(), int(expected[0].size()));
        for (int r = 0; r < grid->rows(); ++r)
            for (int c = 0; c < grid->cols(); ++c)
                ASSERT_EQ(grid->textMatrix(r, c), expected[size_t(r)][size_t(c)]) << "step " << step << " at " << r << "," << c;
    }
    QApplication::processEvents();
    for (int r = 1; r < grid->rows(); ++r)
        for (int c = 1; c < grid->cols(); ++c)
            EXPECT_EQ(grid->model()->index(r - 1, c - 1).data().toString(), expected[size_t(r)][size_t(c)]);
}

// A cell changed in a row written before reaches the view at once.
TEST_F(GridFixture, AChangeToAPackedRowReachesTheView) {
    fillRows(4);
    QApplication::processEvents();
    QSignalSpy changed(grid->model(), &QAbstractItemModel::dataChanged);
    grid->setTextMatrix(1, 2, "changed");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), grid->model()->index(0, 1));
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "changed");
    EXPECT_EQ(grid->textMatrix(1, 1), "name1");
    grid->setTextMatrix(1, 2, "changed");
    EXPECT_EQ(changed.count(), 1) << "the same text again changes nothing";
}

// A cell read out of a row's block is a string of its own: it stays when the row changes or
// goes, changing it leaves the grid alone, and it ends in a zero like any string.
TEST_F(GridFixture, ACellReadIsAStringOfItsOwn) {
    fillRows(3);
    grid->setTextMatrix(2, 1, "written last");  // row 1 is packed now
    QString name = grid->textMatrix(1, 1);
    const QString password = grid->textMatrix(1, 2);
    EXPECT_EQ(name.utf16()[name.size()], 0);
    name.append("!");
    name.prepend("+");
    EXPECT_EQ(name, "+name1!");
    EXPECT_EQ(grid->textMatrix(1, 1), "name1");
    EXPECT_EQ(grid->textMatrix(1, 2), "pw1");
    grid->setTextMatrix(1, 2, "new");
    grid->removeItem(1);
    grid->setRows(2);
    EXPECT_EQ(password, "pw1");
    QString kept = password;
    kept.append(QString(100, QChar(u'x')));
    EXPECT_EQ(kept.size(), 103);
    EXPECT_EQ(kept.utf16()[kept.size()], 0);
}
