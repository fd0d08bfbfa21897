// A second copy of the program: it shows its login window, and after a good login it shows
// the already-running message and ends, while the first copy goes on.
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/instance.h"
#include "platform/msgbox.h"
#include "shell/main_window.h"
#include "shell/login_window.h"
#include "shell/program_end.h"
#include "store/connection.h"
#include "store/paths.h"
#include "support/app_folder.h"
#include "support/qt_program_copy.h"
#include "support/xvfb_run.h"

namespace qhtest {
namespace {

// The variable carries the first copy's path and also decides which test does the work: the child
// test is skipped without it, and the parent test is skipped with it, so the child can never start
// a further copy.
constexpr const char* kProgramVar = "QH_FIRST_COPY_PROGRAM";

// The second copy: this test process, taking the first copy's program as its own.
TEST(SecondCopyChild, EndsAfterItsLogin) {
    const QString program = qEnvironmentVariable(kProgramVar);
    if (program.isEmpty()) GTEST_SKIP() << "runs inside SecondCopy.EndsWhileTheFirstGoesOn";
    // The key has to be set before PrevInstance is asked, otherwise this process would be looked
    // up under its own program.
    platform::setInstanceKey(program);
    ASSERT_TRUE(platform::PrevInstance());
    // Both copies share one folder, so the login below meets the user that the parent test added.
    store::setApplicationFolder(QFileInfo(program).absolutePath().toStdString());
    platform::ScopedMsgResponder boxes;
    int ends = 0;
    // The handler counts the end instead of leaving the process, so the checks after the login are
    // still reached.
    shell::setProgramEndHandler([&] { ++ends; });

    shell::Form5 login;
    login.Form_Load();
    login.show();
    login.findChild<QLineEdit*>("Text2")->setText("secret");
    login.Label1_Click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "程序已经运行，程序可能已经最小化到左下角或系统托盘！");
    EXPECT_EQ(boxes.last().style, 0);
    EXPECT_EQ(boxes.last().title, "晴禾理财小助手");
    EXPECT_EQ(ends, 1);
    EXPECT_NE(login.mainWindow(), nullptr);
    EXPECT_FALSE(login.mainWindow()->isVisible()) << "the load stopped before showing the window";
    // The window outlives the login call, so the test deletes it, and does so before the databases
    // are closed.
    delete login.mainWindow();
    store::closeAllDatabases();
}

TEST(SecondCopy, EndsWhileTheFirstGoesOn) {
    if (qEnvironmentVariableIsSet(kProgramVar)) GTEST_SKIP();
    AppFolder folder;
    folder.addUser("admin", "secret");
    // The program's folder is its application folder: the first copy runs from the test's.
    ProgramCopy first(folder);
    if (!first.built()) GTEST_SKIP() << "the program is not built";
    ASSERT_TRUE(first.startToLoginWindow()) << "the first copy's login window is up";
    const std::string program = QFileInfo(first.path()).canonicalFilePath().toStdString();
    const ChildRun second =
        runSelf("SecondCopyChild.EndsAfterItsLogin", std::string(kProgramVar) + "=" + shellQuote(program));
    EXPECT_TRUE(second.passed()) << second.output;

    QTest::qWait(200);
    EXPECT_EQ(first.process().state(), QProcess::Running) << "the first copy goes on";
    EXPECT_EQ(folder.headerGuard(), 1);
}

}  // namespace
}  // namespace qhtest
