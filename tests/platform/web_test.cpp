// The maker's site address comes from the build setting; tests record instead of browsing.
// Opening an address goes through the desktop's opener (xdg-open) when there is one; where no
// browser is set up, a message box says so.
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/msgbox.h"
#include "platform/web.h"
#include "support/temp_dir.h"

namespace {

TEST(Web, SiteAddressIsMadeFromTheHostAndRecordedWhileTesting) {
    ASSERT_FALSE(platform::siteHost().isEmpty());
    EXPECT_EQ(platform::siteAddress(), "http://" + platform::siteHost());
    platform::ScopedWebRecorder recorder;
    EXPECT_TRUE(platform::openWebAddress(platform::siteAddress() + "/adetail.htm"));
    ASSERT_EQ(recorder.opened().size(), 1u);
    EXPECT_EQ(recorder.opened()[0], "http://" + platform::siteHost() + "/adetail.htm");
}

// A PATH of one folder, holding an xdg-open of the test's making when `script` is given; the
// browser variables are unset meanwhile.
class OpenerPath {
public:
    explicit OpenerPath(const char* script = nullptr)
        : path_(qgetenv("PATH")), browser_(qgetenv("BROWSER")), defaultBrowser_(qgetenv("DEFAULT_BROWSER")) {
        if (script) {
            QFile opener(QString::fromStdString((dir_ / "xdg-open").string()));
            opener.open(QIODevice::WriteOnly);
            opener.write(QByteArray("#!/bin/sh\n") + script + "\n");
            opener.setPermissions(opener.permissions() | QFile::ExeOwner);
        }
        qputenv("PATH", QByteArray::fromStdString(dir_.path().string()));
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
    }
    ~OpenerPath() {
        qputenv("PATH", path_);
        if (!browser_.isEmpty()) qputenv("BROWSER", browser_);
        if (!defaultBrowser_.isEmpty()) qputenv("DEFAULT_BROWSER", defaultBrowser_);
    }
    std::string file(const char* name) const { return (dir_ / name).string(); }

private:
    qhtest::TempDir dir_;
    QByteArray path_, browser_, defaultBrowser_;
};

// Lets events run until `done` holds or `ms` have passed; whether it holds.
template <class Done>
bool waitUntil(Done done, int ms = 5000) {
    for (int waited = 0; !done() && waited < ms; waited += 20) QTest::qWait(20);
    return done();
}

constexpr const char* kNoBrowserText = "本机没有设置网页浏览器，无法打开网页：\nhttp://host.example/adetail.htm";

TEST(Web, WithoutAnyBrowserABoxSaysSo) {
    OpenerPath nothing;
    platform::ScopedMsgResponder boxes;
    EXPECT_FALSE(platform::openWebAddress("http://host.example/adetail.htm"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, kNoBrowserText);
    EXPECT_EQ(boxes.last().title, "系统提示");
    EXPECT_EQ(boxes.last().style, 64);
}

// xdg-open's status 3: it found no browser to hand the address to.
TEST(Web, AnOpenerThatFindsNoBrowserGetsTheBoxWhenItEnds) {
    OpenerPath opener("echo 'xdg-open: no method available' >&2; exit 3");
    platform::ScopedMsgResponder boxes;
    EXPECT_TRUE(platform::openWebAddress("http://host.example/adetail.htm"));
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_TRUE(waitUntil([&] { return boxes.count() == 1; }));
    EXPECT_EQ(boxes.last().text, kNoBrowserText);
}

TEST(Web, AnOpenerWithABrowserGetsTheAddressAndNoBoxShows) {
    OpenerPath opener("printf '%s' \"$1\" > \"${0%/*}/opened\"");
    platform::ScopedMsgResponder boxes;
    EXPECT_TRUE(platform::openWebAddress("http://host.example/adetail.htm"));
    QFile opened(QString::fromStdString(opener.file("opened")));
    ASSERT_TRUE(waitUntil([&] { return opened.exists(); }));
    QTest::qWait(100);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll(), "http://host.example/adetail.htm");
    EXPECT_EQ(boxes.count(), 0);
}

}  // namespace
