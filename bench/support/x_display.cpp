/*
 * Starts a private Xvfb, keeps one xcb connection to it and watches the root window for top-level
 * windows as they map. The constructor's order matters: server, display number, connection, event
 * selection, atoms; waitForWindow relies on them all. Maps are reported from construction on, so a
 * program may be started before the wait begins. That program and xdotool find the server by
 * name().
 */
#include "bench/support/x_display.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>

namespace qhbench {

namespace {

using Clock = std::chrono::steady_clock;

// xcb allocates replies with malloc, so they are released with free, not delete.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

uint32_t atom(xcb_connection_t* x, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(strlen(name)), name), nullptr),
                                         &std::free);
    return reply ? reply->atom : 0;
}

// Never negative, because poll() takes a negative timeout as no limit.
int remainingMs(Clock::time_point deadline) {
    return int(std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
}

}  // namespace

XDisplay::XDisplay() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("no pipe for Xvfb");
    server_ = fork();
    if (server_ == 0) {
        close(fds[0]);
        // The pipe's write end stays open across exec; Xvfb writes the display number it chose and
        // a newline to it.
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-dpi", "96", "-br",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's copy closed, a server that dies ends the read loop with end of file
    // instead of leaving it blocked; the number is then empty and the constructor throws. A server
    // that answers 99 gives the name ":99".
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (server_ < 0 || number.empty()) throw std::runtime_error("Xvfb did not start (is it installed?)");
    name_ = ":" + number;

    x_ = xcb_connect(name_.c_str(), nullptr);
    if (xcb_connection_has_error(x_)) throw std::runtime_error("cannot reach Xvfb at " + name_);
    root_ = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
    // Substructure events on the root report the mapping of its direct children, which are the
    // top-level windows when no window manager reparents them.
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x_, root_, XCB_CW_EVENT_MASK, &events);
    netWmName_ = atom(x_, "_NET_WM_NAME");
    utf8String_ = atom(x_, "UTF8_STRING");
    xcb_flush(x_);
}

XDisplay::~XDisplay() {
    if (x_) xcb_disconnect(x_);
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

// The length 256 counts four-byte units, so at most 1024 bytes of title come back. A failed
// request gives an empty title.
std::string XDisplay::titleOf(uint32_t window) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(x_, xcb_get_property(x_, 0, window, netWmName_, utf8String_, 0, 256), nullptr), &std::free);
    if (!reply) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       size_t(xcb_get_property_value_length(reply.get())));
}

// The window's middle row holds a pixel that is not the black of the empty screen.
bool XDisplay::painted(uint32_t window) {
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(x_, xcb_get_geometry(x_, window), nullptr), &std::free);
    if (!geometry || geometry->width == 0 || geometry->height == 0) return false;
    // Fetches a single row, for example row 300 of a window 600 high, so that the repeated checks
    // stay cheap.
    Reply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(x_,
                            xcb_get_image(x_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, int16_t(geometry->height / 2),
                                          geometry->width, 1, ~0u),
                            nullptr),
        &std::free);
    if (!image) return false;
    const uint8_t* pixels = xcb_get_image_data(image.get());
    for (int i = 0, n = xcb_get_image_data_length(image.get()); i < n; ++i)
        if (pixels[i] != 0) return true;
    return false;
}

// The event queue is drained before each poll(): the reply calls in the loop can read further
// events into xcb's own queue, where poll() on the socket would not see them. One deadline covers
// both the wait for the map and the wait for the first pixel.
uint32_t XDisplay::waitForWindow(const std::string& title, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    uint32_t found = 0;
    while (!found) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x_)) {
            // The top bit only marks an event sent by another client; masking it leaves the type.
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const uint32_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                // A map left in the queue by a program that has ended names no window any more.
                Reply<xcb_get_window_attributes_reply_t> attributes(
                    xcb_get_window_attributes_reply(x_, xcb_get_window_attributes(x_, window), nullptr), &std::free);
                if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && titleOf(window) == title)
                    found = window;
            }
            std::free(event);
            if (found) break;
        }
        if (found) break;
        if (xcb_connection_has_error(x_) || remainingMs(deadline) == 0) return 0;
        pollfd wait{xcb_get_file_descriptor(x_), POLLIN, 0};
        poll(&wait, 1, remainingMs(deadline));
    }
    while (!painted(found)) {
        if (remainingMs(deadline) == 0) return 0;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return found;
}

// The shell splits args, so a window title with spaces in it needs its own quotes.
bool xdotool(const XDisplay& display, const std::string& args) {
    return std::system(("DISPLAY=" + display.name() + " xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace qhbench
