#pragma once
// The flex grid's cells and the table model that shows them. Grid row r / column c (r, c >= 1)
// is model row r-1 / column c-1; the fixed row 0 and column 0 are the header sections.
// Rows added to the cells reach the view in one batch when publishRows() runs, so a loop that
// adds rows one by one costs one view update instead of one per row.
#include <QAbstractTableModel>
#include <QString>
#include <vector>

namespace platform {

class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FlexGridModel(QObject* parent);

    int gridRows() const { return int(cells_.size()); }
    int gridCols() const { return cols_; }
    void setGridRows(int rows);
    void setGridCols(int cols);
    void removeGridRow(int row);

    const QString& cell(int row, int col) const { return cells_[row][col]; }
    void setCell(int row, int col, const QString& text);

    // Makes the view see every row added since the last call; returns the first new grid row
    // (gridRows() when there was none).
    int publishRows();
    bool hasUnpublishedRows() const { return published_ < gridRows() - 1; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<std::vector<QString>> cells_;  // [grid row][grid col]
    int cols_ = 2;
    int published_ = 0;  // data rows the view knows of
};

}  // namespace platform
