/*
 * Stores rows as packed blocks, with at most one row open as strings, and tells the view about
 * changes to the part it knows. Writes open a row through beginWriting, and finishWriting packs it
 * again before another row is opened or the layout shifts. The stored rows may outnumber
 * published_, the count the view works with, so rows beyond it change without signals until
 * publishRows runs. Row and column arguments are not range-checked here; callers must pass valid
 * ones.
 */
#include "platform/flexgrid_model.h"

namespace platform {

// Starts with the fixed row and one data row, which is published at once.
FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {
    rows_.resize(2);
    publishRows();
}

// With 3 columns, firstCol 1 and texts "ab" and "c", the header and four offsets take 9 units and
// the block 15. The cells start at 9, 10 and 13 and the closing offset is 15, so cellSpan gets 13
// - 10 - 1 = 2 for "ab".
FlexGridModel::RowBlock FlexGridModel::pack(int cols, int firstCol, std::span<const QString> texts) {
    size_t units = 0;
    for (const QString& text : texts) units += size_t(text.size());
    if (units == 0) return {};
    uint32_t start = uint32_t(kHeaderUnits + (cols + 1) * kOffsetUnits);
    RowBlock block(qsizetype(start + units + size_t(cols)), Qt::Uninitialized);
    char16_t* at = block.data_ptr().data();
    at[kShown] = char16_t(cols);
    for (int c = 0; c <= cols; ++c) {
        // Offsets begin at an odd 16-bit unit and so may be misaligned for a 32-bit store; memcpy
        // avoids that.
        std::memcpy(at + kHeaderUnits + c * kOffsetUnits, &start, sizeof start);
        if (c == cols) break;
        // Left of firstCol this wraps to a huge number, so the c >= firstCol test below is needed
        // too.
        const size_t t = size_t(c - firstCol);
        if (c >= firstCol && t < texts.size()) {
            const QString& text = texts[t];
            std::memcpy(at + start, text.constData(), size_t(text.size()) * sizeof(char16_t));
            start += uint32_t(text.size());
        }
        at[start++] = u'\0';
    }
    return block;
}

void FlexGridModel::unpack(const RowBlock& block, std::vector<QString>& cells) const {
    cells.assign(size_t(cols_), QString());
    if (block.isNull()) return;
    for (int c = 0; c < cols_; ++c) cells[size_t(c)] = packedCell(block, c);
}

// The previous row is packed first, as writing_ holds one row only. Clearing the block does not
// invalidate the strings, since each non-empty one holds its own reference to it.
void FlexGridModel::beginWriting(int row) {
    finishWriting();
    unpack(rows_[size_t(row)], writing_);
    rows_[size_t(row)] = RowBlock();
    writingRow_ = row;
}

void FlexGridModel::finishWriting() {
    if (writingRow_ < 0) return;
    rows_[size_t(writingRow_)] = pack(cols_, 0, writing_);
    writingRow_ = -1;
}

void FlexGridModel::setGridRows(int rows) {
    // An open row that is being cut off is dropped unpacked; its slot in rows_ will be gone.
    if (writingRow_ >= rows) writingRow_ = -1;
    const int keptData = rows - 1;
    if (rows < gridRows() && published_ > keptData) {
        // Only published rows need the removal signals. With 6 published, setGridRows(4) removes
        // model rows 3 to 5.
        beginRemoveRows(QModelIndex(), keptData, published_ - 1);
        rows_.resize(size_t(rows));
        published_ = keptData;
        endRemoveRows();
    }
    // Added rows are null blocks, read as empty, and stay unknown to the view until publishRows.
    rows_.resize(size_t(rows));
}

void FlexGridModel::setGridCols(int cols) {
    if (cols == cols_) return;
    // writing_ has one entry per old column, so it must be packed before the count changes.
    finishWriting();
    const bool removing = cols < cols_;
    if (removing)
        beginRemoveColumns(QModelIndex(), cols - 1, cols_ - 2);
    else
        beginInsertColumns(QModelIndex(), cols_ - 1, cols - 2);
    // The dropped cells are hidden in their blocks (the cells read out of them keep only
    // their texts, so the count is changed in place), and stay hidden when columns come back.
    if (removing)
        for (RowBlock& block : rows_) {
            if (block.isNull()) continue;
            char16_t& shown = const_cast<char16_t*>(units(block))[kShown];
            if (shown > cols) shown = char16_t(cols);
        }
    cols_ = cols;
    if (removing)
        endRemoveColumns();
    else
        endInsertColumns();
}

void FlexGridModel::removeGridRow(int row) {
    // Rows below move up, which would leave writingRow_ pointing at the wrong row.
    finishWriting();
    const bool shown = row - 1 < published_;
    if (shown) beginRemoveRows(QModelIndex(), row - 1, row - 1);
    rows_.erase(rows_.begin() + row);
    if (shown) {
        --published_;
        endRemoveRows();
    }
}

void FlexGridModel::setCell(int row, int col, const QString& text) {
    if (row == writingRow_) {
        if (writing_[size_t(col)] == text) return;
    } else {
        // Comparing with the packed text first means that writing an unchanged value neither
        // unpacks the row nor signals the view.
        if (packedView(rows_[size_t(row)], col) == text) return;
        beginWriting(row);
    }
    writing_[size_t(col)] = text;
    // Fixed cells are announced as header sections. The corner cell (0, 0) belongs to neither
    // header, so it sends no signal.
    if (row == 0 && col >= 1)
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    else if (col == 0 && row >= 1 && row - 1 < published_)
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    else if (row >= 1 && row - 1 < published_) {
        const QModelIndex at = index(row - 1, col - 1);
        emit dataChanged(at, at, {Qt::DisplayRole});
    }
}

// The open row must take the cell-by-cell path although its block is null, because its texts are
// in writing_.
void FlexGridModel::setRowCells(int row, int firstCol, std::span<const QString> texts) {
    // A row the view does not know yet, all empty, needs no signal and no unpacking.
    if (row == writingRow_ || !rows_[size_t(row)].isNull() || row == 0 || row - 1 < published_) {
        for (size_t t = 0; t < texts.size(); ++t) setCell(row, firstCol + int(t), texts[t]);
        return;
    }
    rows_[size_t(row)] = pack(cols_, firstCol, texts);
}

// With 5 grid rows and 1 published, model rows 1 to 3 are inserted and grid row 2 is returned.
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

// Reports the published rows, not the stored ones; the view would otherwise see rows before their
// insert signals.
int FlexGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : published_; }

int FlexGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_ - 1; }

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return cell(index.row() + 1, index.column() + 1);
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    // Horizontal titles come from grid row 0 and vertical ones from column 0; a section past the
    // grid reads empty rather than reaching outside the row or rows_.
    if (orientation == Qt::Horizontal) return section + 1 < cols_ ? cell(0, section + 1) : QString();
    return section + 1 < gridRows() ? cell(section + 1, 0) : QString();
}

}  // namespace platform
