#pragma once
// The flex grid's cells and the table model that shows them. Grid row r / column c (r, c >= 1)
// is model row r-1 / column c-1; the fixed row 0 and column 0 are the header sections.
// Rows added to the cells reach the view in one batch when publishRows() runs, so a loop that
// adds rows one by one costs one view update instead of one per row.
//
// A grid of 100k records holds close to a million cells, so a row's cells are kept as one
// block (where each cell's text starts, then the texts end to end, each followed by a zero)
// instead of one string each; a row of empty cells holds nothing. A cell read from a block
// shares the block, as copies of a string share it, so reading costs no copy. The row being
// written is held as strings until a write goes to another row, so a row filled cell by cell
// is packed once. Fewer columns only lower the count of cells a block shows, so a statistics
// view can narrow a grid of 100k rows without packing them again.
#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

namespace platform {

class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FlexGridModel(QObject* parent);

    int gridRows() const { return int(rows_.size()); }
    int gridCols() const { return cols_; }
    void setGridRows(int rows);
    void setGridCols(int cols);
    void removeGridRow(int row);

    QString cell(int row, int col) const {
        return row == writingRow_ ? writing_[size_t(col)] : packedCell(rows_[size_t(row)], col);
    }
    void setCell(int row, int col, const QString& text);
    // Cells firstCol.. of a row; `texts` fits the row.
    void setRowCells(int row, int firstCol, std::span<const QString> texts);

    // Makes the view see every row added since the last call; returns the first new grid row
    // (gridRows() when there was none).
    int publishRows();
    bool hasUnpublishedRows() const { return published_ < gridRows() - 1; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // A row's block: a string whose text is the block's layout and the cells' texts (a null
    // string: every cell empty). Unit 0: the cells shown (the others read empty). Then one
    // 32-bit offset per cell and one more, each in two units: where in the block each cell's
    // text starts, and where the next would. Then the texts, each followed by a zero.
    using RowBlock = QString;
    static constexpr int kShown = 0, kHeaderUnits = 1, kOffsetUnits = 2;
    static const char16_t* units(const RowBlock& block) { return block.data_ptr().data(); }
    // Where cell `col`'s text starts in the block and how long it is; 0 long when the cell is
    // not shown.
    static std::pair<qsizetype, qsizetype> cellSpan(const RowBlock& block, int col) {
        const char16_t* at = units(block);
        if (col >= at[kShown]) return {0, 0};
        uint32_t span[2];
        std::memcpy(span, at + kHeaderUnits + col * kOffsetUnits, sizeof span);
        return {span[0], qsizetype(span[1] - span[0] - 1)};
    }
    // A string of `size` units at `begin` inside `block`, holding a reference to the block as a
    // copy of it would: QString's own representation of a string inside a larger allocation
    // (the free space its prepends leave works the same way). Changing it copies it first, as
    // long as the block is shared.
    static QString sharedSlice(const RowBlock& block, qsizetype begin, qsizetype size) {
        QStringPrivate& whole = const_cast<RowBlock&>(block).data_ptr();
        whole.d_ptr()->ref();
        return QString(QStringPrivate(whole.d_ptr(), whole.data() + begin, size));
    }
    // The text of cell `col` of a block, shared with the block.
    static QString packedCell(const RowBlock& block, int col) {
        if (block.isNull()) return {};
        const auto [begin, size] = cellSpan(block, col);
        return size == 0 ? QString() : sharedSlice(block, begin, size);
    }
    // The same text, not shared (for a look that keeps nothing).
    static QStringView packedView(const RowBlock& block, int col) {
        if (block.isNull()) return {};
        const auto [begin, size] = cellSpan(block, col);
        return QStringView(units(block) + begin, size);
    }
    // A block of `cols` cells: `texts` from cell firstCol on, the others empty.
    static RowBlock pack(int cols, int firstCol, std::span<const QString> texts);
    void unpack(const RowBlock& block, std::vector<QString>& cells) const;
    // The row being written: taken out of its block into strings, and packed back.
    void beginWriting(int row);
    void finishWriting();

    std::vector<RowBlock> rows_;  // [grid row]
    int cols_ = 2;
    int published_ = 0;  // data rows the view knows of
    int writingRow_ = -1;
    std::vector<QString> writing_;  // [grid col] of writingRow_, whose block is empty meanwhile
};

}  // namespace platform
