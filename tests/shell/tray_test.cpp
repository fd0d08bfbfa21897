// Minimising to the tray for real: under a virtual X server with a tray host the main window
// hides into the tray and a left click brings it back; without a tray host it minimises.
#include <QElapsedTimer>
#include <QSystemTrayIcon>
#include <QTest>

#include "platform/tray.h"
#include "shell/main_window.h"
#include "shell_fixture.h"
#include "support/xvfb_run.h"

namespace qhtest {
namespace {

// Set only in the child processes that MainWindowTray.UnderXvfb starts; the fixture below runs its
// tests only where it is present.
constexpr const char* kMarker = "QH_FRAME_TRAY_UNDER_X";

class MainWindowTrayUnderX : public ShellTest {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet(kMarker)) GTEST_SKIP() << "runs inside MainWindowTray.UnderXvfb";
    }
    // Polls every 100 ms for at most 10 seconds and returns at once when the state is already the
    // expected one. The result is read afresh after the loop, so a timeout gives false.
    bool waitForTray(bool expected) {
        QElapsedTimer waited;
        waited.start();
        while (platform::TrayIcon::available() != expected && waited.elapsed() < 10000) QTest::qWait(100);
        return platform::TrayIcon::available() == expected;
    }
};

TEST_F(MainWindowTrayUnderX, LoadHidesIntoTheTrayAndALeftClickRestores) {
    ASSERT_TRUE(waitForTray(true));
    // The row has to be stored before the window opens, because loading the window is what applies
    // the setting.
    folder.addRow("systuopanb", {"true"});
    openMainWindow();
    ASSERT_NE(main->trayIcon(), nullptr);
    EXPECT_TRUE(main->trayIcon()->isAdded());
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(main->isMinimized()) << "hidden, not minimised";
    EXPECT_EQ(main->trayIcon()->tip(), "晴禾理财小助手");

    // Trigger is the reason Qt gives for a single click on the icon. Emitting the signal stands in
    // for a mouse click in the tray host's own window.
    emit main->trayIcon()->systemTrayIcon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->isMinimized());
    EXPECT_TRUE(main->trayIcon()->isAdded()) << "the icon stays";

    click(main->findChild<QWidget*>("Image4"));
    QTest::qWait(200);
    EXPECT_FALSE(main->isVisible()) << "the minimise hot spot hides into the tray";
    emit main->trayIcon()->systemTrayIcon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(main->isVisible());
}

TEST_F(MainWindowTrayUnderX, SettingOffMinimisesIntoTheTaskbar) {
    ASSERT_TRUE(waitForTray(true));
    folder.addRow("systuopanb", {"false"});
    openMainWindow();
    click(main->findChild<QWidget*>("Image4"));
    QTest::qWait(200);
    EXPECT_TRUE(main->isMinimized());
    EXPECT_EQ(main->trayIcon(), nullptr);
}

TEST_F(MainWindowTrayUnderX, WithoutATrayHostTheSettingMinimises) {
    // "Not available" would be met at once, so a tray host that is slow to appear first gets a
    // moment to show itself.
    QTest::qWait(300);
    ASSERT_TRUE(waitForTray(false));
    folder.addRow("systuopanb", {"true"});
    openMainWindow();
    QTest::qWait(200);
    EXPECT_TRUE(main->isMinimized());
    EXPECT_EQ(main->trayIcon(), nullptr);
}

TEST(MainWindowTray, UnderXvfb) {
    // A child has the marker set and must not start children of its own.
    if (qEnvironmentVariableIsSet(kMarker)) GTEST_SKIP();
    if (!canRunUnderXvfb("trayer")) GTEST_SKIP() << "xvfb-run, Xvfb, xauth or trayer missing";
    for (const char* filter : {"MainWindowTrayUnderX.LoadHidesIntoTheTrayAndALeftClickRestores",
                               "MainWindowTrayUnderX.SettingOffMinimisesIntoTheTaskbar"}) {
        const ChildRun run = runSelfUnderXvfb(filter, kMarker, kTrayHostSetUp);
        EXPECT_TRUE(run.passed()) << filter << "\n" << run.output;
    }
    // No tray host is set up for this run, which is the state the third test needs.
    const ChildRun plain = runSelfUnderXvfb("MainWindowTrayUnderX.WithoutATrayHostTheSettingMinimises", kMarker);
    EXPECT_TRUE(plain.passed()) << plain.output;
}

}  // namespace
}  // namespace qhtest
