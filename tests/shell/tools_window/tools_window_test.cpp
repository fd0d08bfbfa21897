// The tools window Form7: the page address made from the site's host name, docking against
// the main window's right edge, no reload while open, and the web engine's root rule.
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/fonts.h"
#include "platform/twips.h"
#include "platform/web.h"
#include "shell/main_window.h"
#include "shell/tools_window/tools_window.h"
#include "support/app_folder.h"

namespace qhtest {
namespace {

class ToolsWindowTest : public ::testing::Test {
protected:
    ToolsWindowTest() {
        platform::installChineseFonts();
        platform::moveTwips(&main, 1500, 900);
        main.show();
    }
    ~ToolsWindowTest() override {
        if (shell::Form7* form = shell::toolsWindow()) delete form;
    }
    AppFolder folder;
    shell::Form2 main;
};

TEST_F(ToolsWindowTest, ThePageAddressIsTheHostAndSoftsHtmWithoutAScheme) {
    EXPECT_EQ(shell::toolsPageAddress(), platform::siteHost() + "\\softs.htm");
    EXPECT_EQ(shell::toolsPageUrl(), QUrl("http://" + platform::siteHost() + "/softs.htm"));
}

TEST_F(ToolsWindowTest, TheHotSpotDocksItAgainstTheMainWindowAndAReopenDoesNotReload) {
    main.setImage5Click([this] { shell::dockToolsWindow(main); });
    main.Image5_Click();
    shell::Form7* form = shell::toolsWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "软件工具");
    QSignalSpy navigated(form->Web1(), &QWebEngineView::urlChanged);
    if (form->Web1()->url().isEmpty()) {
        ASSERT_TRUE(navigated.wait(10000));
    }
    EXPECT_EQ(form->Web1()->url(), shell::toolsPageUrl());
    EXPECT_EQ(platform::heightTwips(form), platform::heightTwips(&main));
    EXPECT_EQ(platform::widthTwips(form), 7050);
    EXPECT_EQ(platform::leftTwips(form), platform::leftTwips(&main) + platform::widthTwips(&main));
    EXPECT_EQ(platform::topTwips(form), platform::topTwips(&main));
    EXPECT_EQ(platform::twipsGeometry(form->Web1()), (platform::TwipsRect{0, 0, 7095, 7815}));

    // What the window shows now stays when the hot spot is clicked again.
    QSignalSpy finished(form->Web1(), &QWebEngineView::loadFinished);
    form->Web1()->setHtml("<p>shown</p>");
    ASSERT_TRUE(finished.wait(20000));
    const QUrl shown = form->Web1()->url();
    QSignalSpy loads(form->Web1(), &QWebEngineView::loadStarted);
    platform::moveTwips(&main, 300, 300);
    main.Image5_Click();
    QTest::qWait(300);
    EXPECT_EQ(shell::toolsWindow(), form);
    EXPECT_EQ(platform::leftTwips(form), 300 + platform::widthTwips(&main));
    EXPECT_EQ(loads.count(), 0);
    EXPECT_EQ(form->Web1()->url(), shown);
}

TEST_F(ToolsWindowTest, TheSandboxIsOffForRootAlone) {
    shell::allowWebEngineAsRoot();
    if (geteuid() == 0) EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), "1");
    else EXPECT_TRUE(qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"));
}

// The window with a local page, to look at (no network needed).
TEST_F(ToolsWindowTest, ScreenshotWithALocalPage) {
    shell::dockToolsWindow(main);
    shell::Form7* form = shell::toolsWindow();
    QSignalSpy finished(form->Web1(), &QWebEngineView::loadFinished);
    form->Web1()->setHtml(QStringLiteral(
        "<html><body style='font-family:\"Noto Sans CJK SC\";background:#eef6f3;color:#1c5c5c'>"
        "<h2>晴禾软件工具</h2><p>本页是测试用的本地页面。</p><ul><li>记账小工具</li><li>日程小工具</li></ul>"
        "</body></html>"));
    ASSERT_TRUE(finished.wait(20000));
    QTest::qWait(500);
    const QString out = QStringLiteral(QH_BINARY_DIR "/screenshots/settings");
    QDir().mkpath(out);
    EXPECT_TRUE(form->grab().save(out + "/form7.png"));
}

}  // namespace
}  // namespace qhtest
