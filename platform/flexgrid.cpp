/*
 * Puts twip sizes, a current cell and click reporting on top of a table view whose cells live in
 * FlexGridModel. Grid row r and column c are view sections r-1 and c-1, while index 0 is drawn by
 * the header views, hence the shifts by one. Text and column changes reach the model at once, but
 * added rows and a newly set current cell wait for syncView, which scheduleSync queues once per
 * batch. Code that needs true positions has to run syncView first, as colPos and rowPos do. Mouse
 * and selection events flow the other way and write row_ and col_.
 */
#include "platform/flexgrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>
#include <QScrollBar>
#include <algorithm>

#include "platform/flexgrid_model.h"
#include "platform/mouse_events.h"
#include "platform/twips.h"

namespace platform {

namespace {
// Both are in twips; at 96 dpi (15 twips to the pixel) they make a cell of 64 by 20 pixels.
constexpr int kDefaultColWidth = 960;
constexpr int kDefaultRowHeight = 300;
}  // namespace

// The size vectors start with two entries because the model starts with two rows and two columns;
// the setters keep their lengths equal to the model's counts.
FlexGrid::FlexGrid(QWidget* parent, const QString& name)
    : QTableView(parent),
      model_(new FlexGridModel(this)),
      colWidths_(2, kDefaultColWidth),
      rowHeights_(2, kDefaultRowHeight) {
    setObjectName(name);
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // A disabled grid marks no current cell.
    QPalette colours = palette();
    colours.setColor(QPalette::Disabled, QPalette::Highlight, colours.color(QPalette::Disabled, QPalette::Base));
    colours.setColor(QPalette::Disabled, QPalette::HighlightedText, colours.color(QPalette::Disabled, QPalette::Text));
    setPalette(colours);
    setTabKeyNavigation(false);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setMinimumSectionSize(0);
        // Header sections are not clickable, so clicks are taken from the header's viewport; they
        // leave row_ and col_ as they were.
        connect(mouse(header->viewport()), &MouseEvents::Click, this, &FlexGrid::Click);
    }
    // New sections start at this size, which lets syncView resize only the rows that differ from
    // it.
    verticalHeader()->setDefaultSectionSize(twipsToPixelsY(kDefaultRowHeight));
    horizontalHeader()->setDefaultSectionSize(twipsToPixelsX(kDefaultColWidth));
    applyFixedSizes();

}

FlexGrid::~FlexGrid() = default;

int FlexGrid::rows() const { return model_->gridRows(); }

// Dropped rows lose their heights, so rows added later start at the default again. The current row
// is pulled back to the last one left: with row_ at 5, setRows(3) makes it 2.
void FlexGrid::setRows(int rows) {
    rows = std::max(rows, 2);
    model_->setGridRows(rows);
    rowHeights_.resize(rows, kDefaultRowHeight);
    row_ = std::min(row_, rows - 1);
    scheduleSync();
}

int FlexGrid::cols() const { return model_->gridCols(); }

void FlexGrid::setCols(int cols) {
    cols = std::max(cols, 2);
    const int before = model_->gridCols();
    model_->setGridCols(cols);
    colWidths_.resize(cols, kDefaultColWidth);
    // Columns, unlike rows, exist in the view as soon as the model has them, so they are sized
    // here. Going from 2 to 4 sizes sections 1 and 2; shrinking skips the loop.
    for (int c = before; c < cols; ++c) horizontalHeader()->resizeSection(c - 1, twipsToPixelsX(colWidths_[c]));
    col_ = std::min(col_, cols - 1);
    scheduleSync();
}

void FlexGrid::setRow(int row) {
    row_ = std::clamp(row, 0, rows() - 1);
    scheduleSync();
}

void FlexGrid::setCol(int col) {
    col_ = std::clamp(col, 0, cols() - 1);
    scheduleSync();
}

QString FlexGrid::textMatrix(int row, int col) const {
    if (row < 0 || row >= rows() || col < 0 || col >= cols()) return {};
    return model_->cell(row, col);
}

// Writes outside the grid are ignored, just as textMatrix reads them as empty; the model itself
// does no range check.
void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || row >= rows() || col < 0 || col >= cols()) return;
    model_->setCell(row, col, text);
}

void FlexGrid::setRowTexts(int row, int firstCol, std::span<const QString> texts) {
    if (row < 0 || row >= rows() || firstCol < 0 || firstCol >= cols()) return;
    // The model expects texts that fit, so the surplus is cut: with 5 columns and firstCol 3, only
    // the first two are passed on.
    model_->setRowCells(row, firstCol, texts.first(std::min(texts.size(), size_t(cols() - firstCol))));
}

int FlexGrid::colWidth(int col) const {
    return col >= 0 && col < int(colWidths_.size()) ? colWidths_[col] : 0;
}

void FlexGrid::setColWidth(int col, int twips) {
    if (col < 0 || col >= int(colWidths_.size())) return;
    colWidths_[col] = std::max(twips, 0);
    // Column 0 is the vertical header itself, not one of its sections, so its width goes through
    // applyFixedSizes.
    if (col == 0)
        applyFixedSizes();
    else
        horizontalHeader()->resizeSection(col - 1, twipsToPixelsX(colWidths_[col]));
}

int FlexGrid::rowHeight(int row) const {
    return row >= 0 && row < int(rowHeights_.size()) ? rowHeights_[row] : 0;
}

void FlexGrid::setRowHeight(int row, int twips) {
    if (row < 0 || row >= int(rowHeights_.size())) return;
    rowHeights_[row] = std::max(twips, 0);
    if (row == 0) {
        applyFixedSizes();
        return;
    }
    // A row the view does not know yet gets its height when it is published (syncView).
    if (row - 1 >= model_->rowCount()) return;
    const int pixels = twipsToPixelsY(rowHeights_[row]);
    // Setting the height a row already has would make the header do its resize work for nothing.
    if (verticalHeader()->sectionSize(row - 1) != pixels) verticalHeader()->resizeSection(row - 1, pixels);
}

// Column 0 starts right inside the frame. Later ones add the row header, if shown, and the
// viewport position, which already has the scroll offset taken off and may be negative.
int FlexGrid::colPos(int col) {
    syncView();
    int pixels = frameWidth();
    if (col >= 1) {
        if (!verticalHeader()->isHidden()) pixels += verticalHeader()->width();
        pixels += columnViewportPosition(col - 1);
    }
    return pixelsToTwipsX(pixels);
}

int FlexGrid::rowPos(int row) {
    // A row still unpublished has no viewport position, so pending rows must be published before
    // asking.
    syncView();
    int pixels = frameWidth();
    if (row >= 1) {
        if (!horizontalHeader()->isHidden()) pixels += horizontalHeader()->height();
        pixels += rowViewportPosition(row - 1);
    }
    return pixelsToTwipsY(pixels);
}

// The height entry is erased together with the model row; otherwise the rows below would take on
// their neighbours' heights at a later sync.
void FlexGrid::removeItem(int row) {
    if (row < 1 || row >= rows() || rows() <= 2) return;
    model_->removeGridRow(row);
    rowHeights_.erase(rowHeights_.begin() + row);
    row_ = std::min(row_, rows() - 1);
    scheduleSync();
}

// Ignoring the event hands the key on to the parent widget.
void FlexGrid::keyPressEvent(QKeyEvent* event) { event->ignore(); }

void FlexGrid::mousePressEvent(QMouseEvent* event) {
    // Held as a persistent index, so it follows its cell if rows move before the release and turns
    // invalid if the row is removed.
    pressed_ = indexAt(event->position().toPoint());
    QTableView::mousePressEvent(event);
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton) QTableView::mouseMoveEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // Taking the index and clearing it at once keeps a later release without a press on a cell
    // from counting as a click.
    const QModelIndex pressed = std::exchange(pressed_, QModelIndex());
    if (event->button() != Qt::LeftButton || !pressed.isValid()) return;
    // The position comes from the press, not from where the button was let go, and is set before
    // Click so that handlers read the clicked cell.
    row_ = pressed.row() + 1;
    col_ = pressed.column() + 1;
    emit Click();
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // syncView's own change must not be written back. An invalid index is skipped too, so row_ and
    // col_ keep their values when the view has no current cell.
    if (syncingCurrent_ || !current.isValid()) return;
    row_ = current.row() + 1;
    col_ = current.column() + 1;
}

// However many rows a loop adds, one queued call is pending; it runs once control returns to the
// event loop.
void FlexGrid::scheduleSync() {
    if (syncScheduled_) return;
    syncScheduled_ = true;
    QMetaObject::invokeMethod(this, &FlexGrid::syncView, Qt::QueuedConnection);
}

// Brings the view up to the cells: rows added since the last turn, their rowHeights_, and the
// current cell (shown without scrolling to it, as setting Row/Col does not scroll).
void FlexGrid::syncView() {
    // Cleared first, so a change made while syncing can queue another run.
    syncScheduled_ = false;
    // Publishing has to come before the current cell is looked up: model_->index gives an invalid
    // index for a row the view does not know.
    const int firstNew = model_->publishRows();
    const int defaultPixels = verticalHeader()->defaultSectionSize();
    for (int r = firstNew; r < rows(); ++r) {
        const int pixels = twipsToPixelsY(rowHeights_[r]);
        if (pixels != defaultPixels) verticalHeader()->resizeSection(r - 1, pixels);
    }
    // A current cell in fixed row 0 or column 0 has no view cell, so the view is left without a
    // current one.
    const QModelIndex wanted = row_ >= 1 && col_ >= 1 ? model_->index(row_ - 1, col_ - 1) : QModelIndex();
    if (wanted != currentIndex()) {
        syncingCurrent_ = true;
        const bool scrolls = hasAutoScroll();
        setAutoScroll(false);
        selectionModel()->setCurrentIndex(wanted, QItemSelectionModel::ClearAndSelect);
        setAutoScroll(scrolls);
        syncingCurrent_ = false;
    }
}

// A header of zero pixels is hidden as well as sized, and colPos and rowPos check for that before
// adding its size.
void FlexGrid::applyFixedSizes() {
    const int headerWidth = twipsToPixelsX(colWidths_[0]);
    const int headerHeight = twipsToPixelsY(rowHeights_[0]);
    verticalHeader()->setHidden(headerWidth == 0);
    verticalHeader()->setFixedWidth(headerWidth);
    horizontalHeader()->setHidden(headerHeight == 0);
    horizontalHeader()->setFixedHeight(headerHeight);
}

}  // namespace platform
