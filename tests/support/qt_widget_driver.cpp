/*
 * Turns test steps into Qt events along two paths. Mouse moves and single keys are sent straight
 * to a given widget, while clicks go through QTest and the keyboard functions look up the focus
 * widget for each key. Grid cells and twips are first converted to viewport or control pixels and
 * then end in click or hover, so window activation is handled in one place.
 */
#include "support/qt_widget_driver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "platform/flexgrid.h"
#include "platform/twips.h"

namespace qhtest {

void sendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void hover(QWidget* widget, QPoint pos) { sendMouse(widget, QEvent::MouseMove, pos); }

void click(QWidget* widget, QPoint pos) {
    QWidget* window = widget->window();
    // A focus widget exists only in an active window, so the activation is processed before the
    // press; otherwise keys typed after the click could be lost.
    if (!window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) && QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::processEvents();
    }
    // As from the window system, so that the click also moves the keyboard focus.
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, pos);
    QApplication::processEvents();  // what the click set off, before the user's next move
}

void clickCell(platform::FlexGrid* grid, int row, int col) {
    QApplication::processEvents();
    // Grid cell (1, 1) is model index (0, 0); row or column 0 would give an invalid index.
    const QModelIndex index = grid->model()->index(row - 1, col - 1);
    // Scrolling comes before visualRect, whose position depends on the scroll offset.
    grid->scrollTo(index);
    click(grid->viewport(), grid->visualRect(index).center());
}

void typeText(QLineEdit* box, const QString& text) {
    for (const QChar ch : text) {
        // Key code 0 is enough here: a line edit inserts the event's text, so Chinese characters
        // work as well.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
    }
}

void pressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
    QApplication::sendEvent(widget, &press);
}

void typeAtKeyboard(const QString& text) {
    for (const QChar ch : text)
        if (QWidget* focus = QApplication::focusWidget()) {
            // For ASCII letters and digits the Qt key code equals the upper-case character: 'a'
            // gives 0x41, Qt::Key_A. Others, such as '.', travel as text with key 0.
            const int key = ch.unicode() < 128 && ch.isLetterOrNumber() ? ch.toUpper().unicode() : 0;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(focus, &press);
        }
}

void pressKeyAtKeyboard(int key) {
    if (QWidget* focus = QApplication::focusWidget()) pressKey(focus, key);
}

void clickAtTwips(QWidget* control, int left, int top) {
    click(control, QPoint(platform::twipsToPixelsX(left), platform::twipsToPixelsY(top)));
}

void moveAtTwips(QWidget* control, int left, int top) {
    hover(control, QPoint(platform::twipsToPixelsX(left), platform::twipsToPixelsY(top)));
}

std::vector<QStringList> gridCells(const platform::FlexGrid* grid) {
    std::vector<QStringList> rows;
    for (int r = 1; r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < grid->cols(); ++c) cells << grid->textMatrix(r, c);
        rows.push_back(cells);
    }
    return rows;
}

}  // namespace qhtest
