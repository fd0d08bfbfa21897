#pragma once
// What a user sees wrong in a window's layout: a control cut off by the edge of its window or
// of a container, a caption wider than its control, or a control's text under another control
// stacked above it. Controls are the named widgets (the forms' controls carry their names).
#include <string>
#include <vector>

class QWidget;

namespace qhtest {

// One line per fault (UTF-8), naming the control and what cuts or covers it; empty when every shown
// control of `window` shows whole.
std::vector<std::string> layoutFaults(const QWidget* window);

}  // namespace qhtest
