// The tray icon. Offscreen there is no tray, so callers minimise normally. Under Xvfb with a
// tray host (trayer) the icon is available, docks, and a left click restores the window;
// that part re-runs this test program there and skips when the tools are missing.
#include <QApplication>
#include <QElapsedTimer>
#include <QSystemTrayIcon>
#include <QTest>
#include <gtest/gtest.h>

#include "assets/pictures.h"
#include "platform/tray.h"
#include "support/xvfb_run.h"

using platform::TrayIcon;

namespace {
constexpr const char* kChildMarker = "QH_TRAY_UNDER_X";
}

TEST(Tray, TipIsTheApplicationTitle) {
    QWidget window;
    TrayIcon tray(&window, assets::appIcon());
    EXPECT_EQ(tray.tip(), "晴禾理财小助手");
}

TEST(Tray, OffscreenHasNoTray) {
    if (QGuiApplication::platformName() != "offscreen") GTEST_SKIP() << "not offscreen";
    EXPECT_FALSE(TrayIcon::available());
}

// The two below run in children under Xvfb only: with a tray host, and without one.
TEST(TrayUnderX, AvailableDocksAndRestoresOnLeftClick) {
    if (qgetenv(kChildMarker) != "host") GTEST_SKIP() << "runs inside Tray.UnderXvfb";
    QElapsedTimer waited;
    waited.start();
    while (!TrayIcon::available() && waited.elapsed() < 10000) QTest::qWait(100);
    ASSERT_TRUE(TrayIcon::available());

    QWidget window;
    window.resize(200, 100);
    window.show();
    TrayIcon tray(&window, assets::appIcon());
    tray.add();
    window.hide();
    EXPECT_TRUE(tray.isAdded());
    waited.restart();
    while (!tray.systemTrayIcon()->geometry().isValid() && waited.elapsed() < 5000) QTest::qWait(100);
    EXPECT_TRUE(tray.systemTrayIcon()->geometry().isValid()) << "icon docked in the tray";

    emit tray.systemTrayIcon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(tray.isAdded()) << "the icon stays";
}

TEST(TrayUnderX, PlainXServerHasNoTray) {
    if (qgetenv(kChildMarker) != "none") GTEST_SKIP() << "runs inside Tray.UnderXvfb";
    QTest::qWait(500);
    EXPECT_FALSE(TrayIcon::available());
}

TEST(Tray, UnderXvfb) {
    if (qEnvironmentVariableIsSet(kChildMarker)) GTEST_SKIP();
    if (!qhtest::canRunUnderXvfb("trayer")) GTEST_SKIP() << "xvfb-run, Xvfb, xauth or trayer missing";
    const qhtest::ChildRun host = qhtest::runSelfUnderXvfb("TrayUnderX.AvailableDocksAndRestoresOnLeftClick",
                                                           kChildMarker, qhtest::kTrayHostSetUp, "host");
    EXPECT_TRUE(host.passed()) << host.output;
    const qhtest::ChildRun none =
        qhtest::runSelfUnderXvfb("TrayUnderX.PlainXServerHasNoTray", kChildMarker, {}, "none");
    EXPECT_TRUE(none.passed()) << none.output;
}
