// The tray icon. Offscreen there is no tray, so callers minimise normally. Under Xvfb with a
// tray host (trayer) the icon is available, docks, and a left click restores the window;
// that part re-runs this test program there and skips when the tools are missing.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>
#include <gtest/gtest.h>

#include "assets/pictures.h"
#include "platform/tray.h"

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

namespace {

// Runs `filter` of this program under xvfb-run with QT_QPA_PLATFORM=xcb, after `setUp`.
void runUnderXvfb(const char* marker, const QString& setUp, const QString& filter) {
    const QString self = QCoreApplication::applicationFilePath();
    const QString script = setUp + QStringLiteral(" QT_QPA_PLATFORM=xcb \"$0\" --gtest_filter=") + filter +
                           QStringLiteral("; rc=$?; kill $tp 2>/dev/null; exit $rc");
    QProcess child;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildMarker, marker);
    env.remove("QT_QPA_PLATFORM");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start("xvfb-run", {"-a", "-s", "-screen 0 800x600x24", "sh", "-c", script, self});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

}  // namespace

TEST(Tray, UnderXvfb) {
    if (qEnvironmentVariableIsSet(kChildMarker)) GTEST_SKIP();
    for (const char* tool : {"xvfb-run", "Xvfb", "xauth", "trayer"})
        if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << tool << " not installed";
    runUnderXvfb("host",
                 "trayer --SetDockType true --expand false --widthtype pixel --width 64 --heighttype pixel "
                 "--height 24 & tp=$!; sleep 1;",
                 "TrayUnderX.AvailableDocksAndRestoresOnLeftClick");
    runUnderXvfb("none", "tp=;", "TrayUnderX.PlainXServerHasNoTray");
}
