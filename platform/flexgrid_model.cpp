/*
 * Holds the text of the whole grid and offers it to the view as data cells plus two headers: grid
 * cell (r, c) is model index (r - 1, c - 1). published_ counts the data rows the view knows of.
 * Growing only adds cells, and publishRows announces them later in one step. Indexes are not
 * checked in the changing methods; FlexGrid checks or clamps them before calling.
 */
#include "platform/flexgrid_model.h"

namespace platform {

FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {
    cells_.assign(2, std::vector<QString>(cols_));
    publishRows();
}

void FlexGridModel::setGridRows(int rows) {
    const int current = gridRows();
    if (rows < current) {
        const int keptData = rows - 1;
        // Only published rows need a removal notice. Going from 10 rows, 9 of them published, to 4
        // keeps 3 data rows and removes model rows 3 to 8.
        if (published_ > keptData) {
            beginRemoveRows(QModelIndex(), keptData, published_ - 1);
            cells_.resize(rows);
            published_ = keptData;
            endRemoveRows();
        }
        cells_.resize(rows);
    } else {
        cells_.resize(rows, std::vector<QString>(cols_));
    }
}

void FlexGridModel::setGridCols(int cols) {
    if (cols == cols_) return;
    // Going from 5 grid columns to 3 removes model columns 2 and 3; going back inserts them at the
    // same places.
    if (cols < cols_)
        beginRemoveColumns(QModelIndex(), cols - 1, cols_ - 2);
    else
        beginInsertColumns(QModelIndex(), cols_ - 1, cols - 2);
    // Remembered before cols_ changes, so that the end call matches the begin call.
    const bool removing = cols < cols_;
    cols_ = cols;
    for (auto& row : cells_) row.resize(cols_);
    if (removing)
        endRemoveColumns();
    else
        endInsertColumns();
}

void FlexGridModel::removeGridRow(int row) {
    // The view never heard of an unpublished row, so that row goes without notice.
    const bool shown = row - 1 < published_;
    if (shown) beginRemoveRows(QModelIndex(), row - 1, row - 1);
    cells_.erase(cells_.begin() + row);
    if (shown) {
        --published_;
        endRemoveRows();
    }
}

void FlexGridModel::setCell(int row, int col, const QString& text) {
    QString& slot = cells_[row][col];
    // Writing the same text again causes no repaint.
    if (slot == text) return;
    slot = text;
    // Text for the corner cell or an unpublished row is stored without a signal; the view reads
    // such a row once it is published.
    if (row == 0 && col >= 1)
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    else if (col == 0 && row >= 1 && row - 1 < published_)
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    else if (row >= 1 && row - 1 < published_) {
        const QModelIndex at = index(row - 1, col - 1);
        emit dataChanged(at, at, {Qt::DisplayRole});
    }
}

// Returns the first newly published grid row. With 1 data row published and 101 grid rows, model
// rows 1 to 99 are inserted and 2 is returned. With nothing new it returns gridRows(), so the
// caller's loop does not run.
int FlexGridModel::publishRows() {
    const int target = gridRows() - 1;
    const int firstNew = published_ + 1;
    if (published_ < target) {
        beginInsertRows(QModelIndex(), published_, target - 1);
        published_ = target;
        endInsertRows();
    }
    return firstNew;
}

int FlexGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : published_; }

int FlexGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_ - 1; }

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return cells_[index.row() + 1][index.column() + 1];
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return section + 1 < cols_ ? cells_[0][section + 1] : QString();
    return section + 1 < gridRows() ? cells_[section + 1][0] : QString();
}

}  // namespace platform
