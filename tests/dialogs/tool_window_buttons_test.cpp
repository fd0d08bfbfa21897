// The calendar and the calculator get a title bar with a close box only: under Xvfb with a
// window manager (openbox) neither may be minimised or maximised. The test re-runs this
// program there and skips when the tools are missing.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <xcb/xcb.h>

#include "dialogs/calculator_form.h"
#include "dialogs/calendar_form.h"
#include "support/xvfb_run.h"

namespace {

constexpr const char* kChildMarker = "QH_TOOL_WINDOWS_UNDER_X";
constexpr const char* kWindowManagerSetUp = "openbox & helper=$!; sleep 1;";

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The names of the actions the window manager allows on a window (_NET_WM_ALLOWED_ACTIONS),
// waiting until it has managed the window.
std::vector<std::string> allowedActions(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t property = atomNamed(connection, "_NET_WM_ALLOWED_ACTIONS");
    std::vector<std::string> names;
    QElapsedTimer waited;
    waited.start();
    while (names.empty() && waited.elapsed() < 5000) {
        QTest::qWait(100);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, xcb_window_t(window->winId()), property, XCB_ATOM_ATOM, 0, 64),
            nullptr);
        if (!reply) continue;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i) {
            xcb_get_atom_name_reply_t* name =
                xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atoms[i]), nullptr);
            if (!name) continue;
            names.emplace_back(xcb_get_atom_name_name(name), size_t(xcb_get_atom_name_name_length(name)));
            std::free(name);
        }
        std::free(reply);
    }
    return names;
}

void expectCloseBoxOnly(QWidget* window) {
    window->show();
    const std::vector<std::string> actions = allowedActions(window);
    const auto allows = [&](const char* action) {
        return std::find(actions.begin(), actions.end(), action) != actions.end();
    };
    std::string listed;
    for (const auto& action : actions) listed += action + " ";
    EXPECT_TRUE(allows("_NET_WM_ACTION_CLOSE")) << listed;
    EXPECT_FALSE(allows("_NET_WM_ACTION_MINIMIZE")) << listed;
    EXPECT_FALSE(allows("_NET_WM_ACTION_MAXIMIZE_HORZ")) << listed;
    EXPECT_FALSE(allows("_NET_WM_ACTION_MAXIMIZE_VERT")) << listed;
}

}  // namespace

TEST(ToolWindowsUnderX, CalendarAndCalculatorHaveACloseBoxOnly) {
    if (qgetenv(kChildMarker) != "1") GTEST_SKIP() << "runs inside ToolWindows.UnderAWindowManager";
    dialogs::Form1 calendar(QDate(2011, 5, 20));
    expectCloseBoxOnly(&calendar);
    dialogs::Form9 calculator;
    expectCloseBoxOnly(&calculator);
}

TEST(ToolWindows, UnderAWindowManager) {
    if (qEnvironmentVariableIsSet(kChildMarker)) GTEST_SKIP();
    if (!qhtest::canRunUnderXvfb("openbox")) GTEST_SKIP() << "xvfb-run, Xvfb, xauth or openbox missing";
    const qhtest::ChildRun run = qhtest::runSelfUnderXvfb("ToolWindowsUnderX.CalendarAndCalculatorHaveACloseBoxOnly",
                                                          kChildMarker, kWindowManagerSetUp);
    EXPECT_TRUE(run.passed()) << run.output;
}
