#include "shell/floating_cell_editor.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegion>
#include <QScrollBar>

#include "platform/flexgrid.h"
#include "platform/mouse_events.h"
#include "platform/twips.h"

namespace shell {

namespace {

// The editor's text box. Disabled while it holds the keyboard (an amount column hands its
// value to the calculator, which takes no keys), it gives the keyboard to its grid rather
// than to the next control, where a key typed meanwhile would press a page button.
class CellBox : public QLineEdit {
public:
    CellBox(QWidget* parent, QWidget* grid) : QLineEdit(parent), grid_(grid) {}

protected:
    bool focusNextPrevChild(bool next) override {
        if (!isEnabled() && grid_->isEnabled() && grid_->isVisible()) {
            grid_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return QLineEdit::focusNextPrevChild(next);
    }

private:
    QWidget* grid_;
};

}  // namespace

void ColumnDialogs::closeOwn() const {
    if (usesCalendar() && unloadCalendar) unloadCalendar();
    if (usesCalculator() && unloadCalculator) unloadCalculator();
}

FloatingCellEditor::FloatingCellEditor(platform::FlexGrid* grid, const QString& name, ColumnDialogs dialogs)
    : QObject(grid), grid_(grid), box_(new CellBox(grid->parentWidget(), grid)), dialogs_(std::move(dialogs)) {
    box_->setObjectName(name);
    box_->hide();
    box_->installEventFilter(this);
    grid_->installEventFilter(this);
    connect(grid_, &platform::FlexGrid::Click, this, [this] {
        if (followsGridClicks_) gridClick();
    });
    connect(platform::mouse(box_), &platform::MouseEvents::Click, this, &FloatingCellEditor::editorClick);
    // The grid scrolled under the shown editor: it moves with its cell.
    auto follow = [this] {
        if (isShown()) moveOver(grid_->row(), grid_->col());
    };
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
}

// isHidden reflects the box's own hide state, so this stays true while just the parent frame is
// off screen.
bool FloatingCellEditor::isShown() const { return !box_->isHidden(); }

void FloatingCellEditor::moveOver(int row, int col) {
    const int left = platform::leftTwips(grid_) + grid_->colPos(col);
    const int top = platform::topTwips(grid_) + grid_->rowPos(row);
    platform::placeTwips(box_, left, top, grid_->colWidth(col), grid_->rowHeight(row));
    box_->raise();
    // Only the part over the grid's cells shows: a cell scrolled out of view shows nothing of
    // the editor over the headers or over other cells.
    const QRect cells = grid_->viewport()->geometry().translated(grid_->pos());
    const QRect placed = box_->geometry();
    if (cells.contains(placed)) {
        box_->clearMask();
    } else {
        const QRect part = cells.intersected(placed).translated(-placed.topLeft());
        // An empty region would clear the mask; one beside the box shows nothing of it.
        box_->setMask(part.isEmpty() ? QRegion(-1, -1, 1, 1) : QRegion(part));
    }
}

void FloatingCellEditor::placeOver(int row, int col) {
    moveOver(row, col);
    box_->setText(grid_->textMatrix(row, col));
    if (locked(col)) box_->setEnabled(false);
}

void FloatingCellEditor::setEnabledByTextChange(bool on) {
    if (on == enabledByTextChange_) return;
    enabledByTextChange_ = on;
    if (on)
        connect(box_, &QLineEdit::textChanged, this, [this] {
            if (enabledByTextChange_) box_->setEnabled(!locked(grid_->col()));
        });
    else
        disconnect(box_, &QLineEdit::textChanged, this, nullptr);
}

void FloatingCellEditor::writeCell(const QString& text) {
    grid_->setText(text);
    emit cellWritten(grid_->row(), grid_->col());
}

void FloatingCellEditor::hide() { box_->hide(); }

void FloatingCellEditor::gridClick() {
    placeOver(grid_->row(), grid_->col());
    box_->show();
    runColumnHooks(grid_->col(), true);
    // Focused once the hooks have enabled it or not: a column that enables it again (off an
    // amount column) gives it the keyboard, where an input method hands its text.
    if (box_->isEnabled()) box_->setFocus();
}

void FloatingCellEditor::editorClick() { runColumnHooks(grid_->col(), false); }

void FloatingCellEditor::runColumnHooks(int col, bool unloadCalendarElsewhere) {
    if (auto it = dialogs_.calendarColumns.find(col); it != dialogs_.calendarColumns.end()) {
        if (dialogs_.openCalendar) dialogs_.openCalendar(it->second);
    } else if (unloadCalendarElsewhere && dialogs_.usesCalendar() && dialogs_.unloadCalendar) {
        dialogs_.unloadCalendar();
    }
    if (!dialogs_.usesCalculator()) {
        if (locked(col)) box_->setEnabled(false);
        return;
    }
    if (auto it = dialogs_.calculatorColumns.find(col); it != dialogs_.calculatorColumns.end()) {
        box_->setEnabled(false);
        if (dialogs_.openCalculator) dialogs_.openCalculator(it->second);
    } else {
        box_->setEnabled(!locked(col));
        if (dialogs_.unloadCalculator) dialogs_.unloadCalculator();
    }
}

void FloatingCellEditor::escape() {
    box_->hide();
    grid_->setFocus();
}

void FloatingCellEditor::enter() {
    writeCell(box_->text());
    int row = grid_->row();
    int col = grid_->col();
    bool hidden = false;
    if (col < grid_->cols() - 1) {
        ++col;
    } else if (row < grid_->rows() - 1) {
        ++row;
        col = 1;
    } else {
        box_->hide();
        hidden = true;
    }
    grid_->setRow(row);
    grid_->setCol(col);
    if (enterMoved_) enterMoved_(row, col);
    // The walk may leave the rows in view; the editor follows the cell, so bring it in.
    grid_->rowPos(row);
    grid_->scrollTo(grid_->model()->index(row - 1, col - 1));
    placeOver(row, col);
    if (enterHooks_) enterHooks_(col);
    if (hidden)
        grid_->setFocus();
    else if (box_->isEnabled() && (focusAfterEnter_ ? focusAfterEnter_(col) : true))
        box_->setFocus();
}

void FloatingCellEditor::commit() {
    if (!isShown()) return;
    writeCell(box_->text());
    box_->hide();
}

void FloatingCellEditor::receive(const QString& text) {
    box_->setText(text);
    writeCell(box_->text());
    if (!enabledByTextChange_) return;
    box_->setEnabled(!locked(grid_->col()));
    if (isShown() && box_->isEnabled()) box_->setFocus();
}

bool FloatingCellEditor::eventFilter(QObject* watched, QEvent* event) {
    // A key typed at the grid while the editor is shown and enabled over its current cell is
    // typed into the editor, which keeps the keyboard from then on.
    if (watched == grid_ && event->type() == QEvent::KeyPress && isShown() && box_->isEnabled()) {
        box_->setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendEvent(box_, event);
        return true;
    }
    if (watched == box_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            escape();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enter();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace shell
