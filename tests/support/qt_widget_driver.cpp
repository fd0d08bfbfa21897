/*
 * Plays user input by building Qt events and sending them with sendEvent, which delivers each one
 * before it returns, so a test can check the result right after the call. Clicks and pointer
 * moves, whether given by cell, pixel or twip, all end in sendMouse.
 */
#include "support/qt_widget_driver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "platform/flexgrid.h"
#include "platform/twips.h"

namespace qhtest {

void sendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void hover(QWidget* widget, QPoint pos) { sendMouse(widget, QEvent::MouseMove, pos); }

void click(QWidget* widget, QPoint pos) {
    sendMouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    // On a release the button is named as the cause but is no longer among those held.
    sendMouse(widget, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

void clickCell(platform::FlexGrid* grid, int row, int col) {
    // Lets pending events, such as a layout, run before the cell's place is asked for.
    QApplication::processEvents();
    // Grid cells count from 1 here and the model from 0: cell (1, 1) is model index (0, 0).
    const QModelIndex index = grid->model()->index(row - 1, col - 1);
    grid->scrollTo(index);
    // visualRect is in viewport coordinates, and is read after scrollTo because scrolling moves
    // it.
    click(grid->viewport(), grid->visualRect(index).center());
}

void typeText(QLineEdit* box, const QString& text) {
    for (const QChar ch : text) {
        // The key code is 0 because the line edit inserts the event's text.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
    }
}

void pressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
    QApplication::sendEvent(widget, &press);
}

void clickAtTwips(QWidget* control, int left, int top) {
    click(control, QPoint(platform::twipsToPixelsX(left), platform::twipsToPixelsY(top)));
}

void moveAtTwips(QWidget* control, int left, int top) {
    hover(control, QPoint(platform::twipsToPixelsX(left), platform::twipsToPixelsY(top)));
}

std::vector<QStringList> gridCells(const platform::FlexGrid* grid) {
    std::vector<QStringList> rows;
    // Row 0 and column 0 are left out: 3 rows by 4 columns give two lists of three texts.
    for (int r = 1; r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < grid->cols(); ++c) cells << grid->textMatrix(r, c);
        rows.push_back(cells);
    }
    return rows;
}

}  // namespace qhtest
