// The tools window Form7: the page address made from the site's host name, docking against
// the main window's right edge, no reload while open, the Chinese notice for a page that
// cannot be loaded, and the web engine's root rule.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/fonts.h"
#include "platform/twips.h"
#include "platform/web.h"
#include "platform/web_browser.h"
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
    // A page of this test's own, so that nothing needs the network.
    QUrl localPage(const QString& body) {
        const QString file = QString::fromStdString(folder.file("page.html"));
        QFile page(file);
        EXPECT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(("<html><body style='font-family:\"Noto Sans CJK SC\";background:#eef6f3;color:#1c5c5c'>" + body +
                    "</body></html>")
                       .toUtf8());
        return QUrl::fromLocalFile(file);
    }
    // Navigates the open window's browser and waits for the load's end; false when none came.
    static bool navigateAndWait(const QUrl& url) {
        platform::WebBrowser* web = shell::toolsWindow()->Web1();
        QSignalSpy finished(web, &platform::WebBrowser::loadFinished);
        web->navigate(url);
        return finished.wait(20000);
    }
    void screenshot(const QString& name) {
        QTest::qWait(300);
        const QString out = QStringLiteral(QH_BINARY_DIR "/screenshots/settings");
        QDir().mkpath(out);
        EXPECT_TRUE(shell::toolsWindow()->grab().save(out + "/" + name));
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
    QSignalSpy navigated(form->Web1(), &platform::WebBrowser::urlChanged);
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
    ASSERT_TRUE(navigateAndWait(localPage("<p>shown</p>")));
    const QUrl shown = form->Web1()->url();
    QSignalSpy loads(form->Web1(), &platform::WebBrowser::loadStarted);
    platform::moveTwips(&main, 300, 300);
    main.Image5_Click();
    QTest::qWait(300);
    EXPECT_EQ(shell::toolsWindow(), form);
    EXPECT_EQ(platform::leftTwips(form), 300 + platform::widthTwips(&main));
    EXPECT_EQ(loads.count(), 0);
    EXPECT_EQ(form->Web1()->url(), shown);
}

// A page that cannot be loaded (nothing listens on the port) shows a Chinese notice, not the
// web engine's English error page; the next page that loads replaces the notice.
TEST_F(ToolsWindowTest, APageThatCannotBeLoadedShowsAChineseNotice) {
    shell::dockToolsWindow(main);
    platform::WebBrowser* web = shell::toolsWindow()->Web1();
    const QUrl unreachable(QStringLiteral("http://127.0.0.1:9/softs.htm"));
    ASSERT_TRUE(navigateAndWait(unreachable));
    EXPECT_EQ(web->notice(), "网页无法打开，请检查网络连接后重新打开此窗口。");
    EXPECT_EQ(web->url(), unreachable);
    screenshot("form7_unreachable.png");

    ASSERT_TRUE(navigateAndWait(localPage("<p>shown</p>")));
    EXPECT_EQ(web->notice(), QString());
}

TEST_F(ToolsWindowTest, TheSandboxIsOffForRootAlone) {
    shell::dockToolsWindow(main);
    if (geteuid() == 0)
        EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), "1");
    else
        EXPECT_TRUE(qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"));
}

// The window with a local page, to look at.
TEST_F(ToolsWindowTest, ScreenshotWithALocalPage) {
    shell::dockToolsWindow(main);
    ASSERT_TRUE(navigateAndWait(localPage("<h2>晴禾软件工具</h2><p>本页是测试用的本地页面。</p><ul><li>记账小工具</li>"
                                          "<li>日程小工具</li></ul>")));
    EXPECT_EQ(shell::toolsWindow()->Web1()->notice(), QString());
    screenshot("form7.png");
}

}  // namespace
}  // namespace qhtest
