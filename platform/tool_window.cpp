#include "platform/tool_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace platform {

namespace {

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    const auto cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Window managers offer the full set of buttons to ordinary and utility windows, whatever
// the window asks (openbox keeps minimise for every window but tool bars and menus), so the
// window says it is a small tool bar; one that knows no tool bars reads the utility type.
void setToolWindowType(QWidget* window) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || !window->windowHandle()) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    const xcb_atom_t types[] = {atomNamed(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                atomNamed(connection, "_NET_WM_WINDOW_TYPE_UTILITY")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                        atomNamed(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 2, types);
    xcb_flush(connection);
}

// The show event comes after the native window is made and before it is mapped.
class ToolWindowMark : public QObject {
public:
    explicit ToolWindowMark(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) setToolWindowType(static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace

void markAsToolWindow(QWidget* window) {
    if (!window->findChild<ToolWindowMark*>(QString(), Qt::FindDirectChildrenOnly)) new ToolWindowMark(window);
}

}  // namespace platform
