#pragma once
// A private X server (Xvfb, no window manager) for the benchmarks that start the real program:
// they see its top-level windows appear and drive it with xdotool as a user would.
#include <cstdint>
#include <string>

struct xcb_connection_t;

namespace qhbench {

class XDisplay {
public:
    // Starts Xvfb at 96 dpi on a free display number; throws when it cannot.
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // ":N", for the DISPLAY of the programs started on it.
    const std::string& name() const { return name_; }

    // Waits until a top-level window titled `title` is mapped and its middle row holds a drawn
    // pixel; its id, or 0 when none came within `timeoutMs`.
    uint32_t waitForWindow(const std::string& title, int timeoutMs);

private:
    std::string titleOf(uint32_t window);
    bool painted(uint32_t window);

    int server_ = -1;  // Xvfb's process id
    std::string name_;
    xcb_connection_t* x_ = nullptr;
    uint32_t root_ = 0;
    uint32_t netWmName_ = 0;
    uint32_t utf8String_ = 0;
};

// Runs xdotool with `args` (shell words) on `display`; false when it failed.
bool xdotool(const XDisplay& display, const std::string& args);

}  // namespace qhbench
