#pragma once
// Driving the widgets the way a user does: clicks on grid cells, typing and keys in an
// editor, clicks and pointer moves on spots of a control given in twips.
#include <QEvent>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

class QLineEdit;
class QWidget;

namespace platform {
class FlexGrid;
}

namespace qhtest {

// Mouse events sent straight to a widget, positions in the widget's pixels.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton,
               Qt::MouseButtons held = Qt::NoButton);
void hover(QWidget* widget, QPoint pos = QPoint(2, 2));
// A click as under a click-to-focus window manager: the window clicked into becomes the
// active one first, unless it takes no keyboard focus.
void click(QWidget* widget, QPoint pos = QPoint(2, 2));

void clickCell(platform::FlexGrid* grid, int row, int col);
void typeText(QLineEdit* box, const QString& text);
void pressKey(QWidget* widget, int key);  // Return carries its "\r" text, as a keyboard's does
// Keys as the keyboard sends them: each one to whatever widget has the keyboard focus when it
// is typed (none when no window is active: the key is lost, as it would be).
void typeAtKeyboard(const QString& text);
void pressKeyAtKeyboard(int key);
// A click on, or a pointer move over, a spot of a control's own surface, given in twips.
void clickAtTwips(QWidget* control, int left, int top);
void moveAtTwips(QWidget* control, int left, int top);

// Data cells of a grid, row by row (rows 1..Rows-1, columns 1..Cols-1).
std::vector<QStringList> gridCells(const platform::FlexGrid* grid);

}  // namespace qhtest
