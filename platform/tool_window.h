#pragma once
// Small fixed windows of the forms' tool-window kind (the calendar, the calculator): the
// window manager gives their title bar a close box and no minimise or maximise button.
class QWidget;

namespace platform {

// Marks `window` so; each time it is shown (before the window manager sees it) the mark is
// set again, so later changes of its window flags do not undo it.
void markAsToolWindow(QWidget* window);

}  // namespace platform
