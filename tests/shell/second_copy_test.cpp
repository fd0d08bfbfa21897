// A second copy of the program: it shows its login window, and after a good login it shows
// the already-running message and ends, while the first copy goes on.
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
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

namespace qhtest {
namespace {

constexpr const char* kProgramVar = "QH_FIRST_COPY_PROGRAM";

// The second copy: this test process, taking the first copy's program as its own.
TEST(SecondCopyChild, EndsAfterItsLogin) {
    const QString program = qEnvironmentVariable(kProgramVar);
    if (program.isEmpty()) GTEST_SKIP() << "runs inside SecondCopy.EndsWhileTheFirstGoesOn";
    platform::setInstanceKey(program);
    ASSERT_TRUE(platform::PrevInstance());
    store::setApplicationFolder(QFileInfo(program).absolutePath().toStdString());
    platform::ScopedMsgResponder boxes;
    int ends = 0;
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
    delete login.mainWindow();
    store::closeAllDatabases();
}

TEST(SecondCopy, EndsWhileTheFirstGoesOn) {
    if (qEnvironmentVariableIsSet(kProgramVar)) GTEST_SKIP();
    const QString built = QStringLiteral(QH_BINARY_DIR "/app/qinghe");
    if (!QFile::exists(built)) GTEST_SKIP() << "the program is not built";
    AppFolder folder;
    folder.addUser("admin", "secret");
    folder.setHeaderGuard(0);
    store::closeAllDatabases();
    // The program's folder is its application folder: the first copy runs from the test's.
    const QString program = QString::fromStdString(folder.file("qinghe"));
    ASSERT_TRUE(QFile::copy(built, program));

    QProcess first;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    first.setProcessEnvironment(env);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (folder.headerGuard() != 1 && waited.elapsed() < 10000) QTest::qWait(50);
    ASSERT_EQ(folder.headerGuard(), 1) << "the first copy's login window is up";

    QProcess second;
    env.insert(kProgramVar, QFileInfo(program).canonicalFilePath());
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SecondCopyChild.EndsAfterItsLogin"});
    ASSERT_TRUE(second.waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(second.readAll());
    EXPECT_EQ(second.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();

    QTest::qWait(200);
    EXPECT_EQ(first.state(), QProcess::Running) << "the first copy goes on";
    EXPECT_EQ(folder.headerGuard(), 1);
    first.kill();
    first.waitForFinished();
}

}  // namespace
}  // namespace qhtest
