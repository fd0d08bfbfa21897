#pragma once
// The flex grid of the grid pages: a text grid with one fixed header row (row 0) and one
// fixed row-header column (column 0); data rows 1..Rows-1, data columns 1..Cols-1. Sizes and
// positions are in twips. Built on a model/view table so that large tables stay fast.
#include <QString>
#include <QTableView>
#include <span>
#include <vector>

namespace platform {

class FlexGridModel;

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    FlexGrid(QWidget* parent, const QString& name);
    ~FlexGrid() override;

    // Counts include the fixed row and column. Growing adds empty cells; shrinking drops the
    // last rows/columns. Rows and Cols never go below 2 (one fixed, one data).
    int rows() const;
    void setRows(int rows);
    int cols() const;
    void setCols(int cols);

    // The current cell (Row, Col). Setting it neither scrolls nor fires Click.
    int row() const { return row_; }
    void setRow(int row);
    int col() const { return col_; }
    void setCol(int col);

    // Cell text; the fixed row 0 holds the column headers.
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The texts of a row's cells from `firstCol` on, as setTextMatrix of each would set them;
    // a row just added is filled in one step, which makes loading many rows cheap.
    void setRowTexts(int row, int firstCol, std::span<const QString> texts);
    // The current cell's text.
    QString text() const { return textMatrix(row_, col_); }
    void setText(const QString& text) { setTextMatrix(row_, col_, text); }

    // Column widths and row heights in twips.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);

    // Left of a column / top of a row in twips from the grid's top left corner, where the cell
    // is drawn now (scrolling counts), so that a box laid at grid.Left + ColPos covers it.
    int colPos(int col);
    int rowPos(int row);

    // Removes data row `row` (the rows below move up); the last data row is never removed.
    void removeItem(int row);

signals:
    // A click on a cell (it has become the current cell first; a press and its release,
    // wherever the release falls) or on a header.
    void Click();

protected:
    // Keys never move the current cell (no type-ahead, no arrow walk): the pages' editors
    // follow the current cell, and a move they did not make would put their text elsewhere.
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString&) override {}
    // Nor does a drag: the cell pressed stays current, and its release is the click.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void syncView();
    void scheduleSync();
    void applyFixedSizes();

    FlexGridModel* model_;
    // Twips as the pages set them (the header views hold the pixels), [grid col] / [grid row].
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    QPersistentModelIndex pressed_;
    int row_ = 1;
    int col_ = 1;
    bool syncScheduled_ = false;
    bool syncingCurrent_ = false;
};

}  // namespace platform
