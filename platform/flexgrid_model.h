#pragma once
// The flex grid's cells and the table model that shows them. Grid row r / column c (r, c >= 1)
// is model row r-1 / column c-1; the fixed row 0 and column 0 are the header sections.
// Rows added to the cells reach the view in one batch when publishRows() runs, so a loop that
// adds rows one by one costs one view update instead of one per row.
//
// A grid of 100k records holds close to a million cells, so a row's cells are kept as one
// block (each cell's end offset, then the texts end to end, each followed by a zero) instead
// of one string each; a row of empty cells holds nothing. A cell read from a block shares the
// block, as copies of a string share it, so reading costs no copy. The row being written is
// held as strings until a write goes to another row, so a row filled cell by cell is packed
// once.
#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <cstring>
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
        return row == writingRow_ ? writing_[size_t(col)] : packedCell(rows_[size_t(row)], cols_, col);
    }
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
    // A row's block: a string whose text is the cells' start offsets and texts (null: all empty).
    using RowBlock = QString;
    // A block starts with cols + 1 32-bit offsets, each in two UTF-16 units: where each cell's
    // text starts, counted from the first text, and where the next would. Each text is followed
    // by a zero.
    static constexpr int kOffsetUnits = 2;
    static int textsStart(int cols) { return (cols + 1) * kOffsetUnits; }
    // Where cell `col`'s text starts and where the next one starts.
    static std::pair<uint32_t, uint32_t> cellSpan(const RowBlock& block, int col) {
        uint32_t span[2];
        std::memcpy(span, block.data_ptr().data() + col * kOffsetUnits, sizeof span);
        return {span[0], span[1]};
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
    // The text of cell `col` of a block with `cols` cells, shared with the block.
    static QString packedCell(const RowBlock& block, int cols, int col) {
        if (block.isNull()) return {};
        const auto [begin, next] = cellSpan(block, col);
        return next - begin == 1 ? QString() : sharedSlice(block, textsStart(cols) + begin, next - begin - 1);
    }
    // The same text, not shared (for a look that keeps nothing).
    static QStringView packedView(const RowBlock& block, int cols, int col) {
        if (block.isNull()) return {};
        const auto [begin, next] = cellSpan(block, col);
        return QStringView(block.data_ptr().data() + textsStart(cols) + begin, qsizetype(next - begin - 1));
    }
    static RowBlock pack(const std::vector<QString>& cells);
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
