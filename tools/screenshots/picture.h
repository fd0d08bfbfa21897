#pragma once
// A picture of what the screen shows around a window: the window and every other window of
// the program shown over it (dialogs, the calendar, the calculator). On an X display with a
// window manager it is taken from the screen, frames and title bars included; offscreen the
// windows are drawn one over the other where they stand.
#include <QString>

class QWidget;

namespace screenshots {

// Writes the picture to `file`; false when it could not be written.
bool savePicture(QWidget* window, const QString& file);

}  // namespace screenshots
