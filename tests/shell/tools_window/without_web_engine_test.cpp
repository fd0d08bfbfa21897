// The web engine is loaded only for the tools window: every page runs without it in memory,
// and where it cannot be loaded the program still starts and the tools window says in Chinese
// that the web view is not available. Each case runs in a fresh child process, so that no
// earlier test has loaded the engine.
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/pages.h"
#include "platform/fonts.h"
#include "platform/instance.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "platform/web_browser.h"
#include "shell/main_window.h"
#include "shell/nav_table.h"
#include "shell/tools_window/tools_window.h"
#include "store/connection.h"
#include "support/app_folder.h"
#include "support/qt_program_copy.h"
#include "support/xvfb_run.h"
#include "web_engine_presence.h"

namespace qhtest {
namespace {

constexpr const char* kChildVar = "QH_WEB_ENGINE_CHILD";

bool inChild() { return qEnvironmentVariableIsSet(kChildVar); }

// Runs the calling test again in a child with `environment` in front; false for the caller to
// stop when it is the parent.
bool runInChild(const std::string& environment = {}) {
    if (inChild()) return true;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const ChildRun run =
        runSelf(std::string(test->test_suite_name()) + "." + test->name(), environment + " " + kChildVar + "=1");
    EXPECT_TRUE(run.passed()) << run.output;
    return false;
}

class WithoutWebEngine : public ::testing::Test {
protected:
    WithoutWebEngine() { platform::installChineseFonts(); }
    ~WithoutWebEngine() override {
        if (shell::Form7* form = shell::toolsWindow()) delete form;
        main.reset();
        store::closeAllDatabases();
    }
    void openMainWindow() {
        app::wirePages();
        // A copy of its own among the running copies: the other cases of this program may run.
        platform::setInstanceKey(QString::fromStdString(folder.path().string()));
        main = std::make_unique<shell::Form2>();
        ASSERT_TRUE(main->Form_Load());
        platform::moveTwips(main.get(), 600, 600);
    }
    AppFolder folder;
    platform::ScopedMsgResponder boxes;
    std::unique_ptr<shell::Form2> main;
};

TEST_F(WithoutWebEngine, EveryPageRunsWithoutItAndTheToolsWindowLoadsIt) {
    if (!runInChild()) return;
    ASSERT_NO_FATAL_FAILURE(openMainWindow());
    for (const shell::NavEntry& entry : shell::kNavTable) {
        main->navigate(entry.code);
        QTest::qWait(20);
        EXPECT_EQ(main->activeNavCode(), entry.code);
    }
    EXPECT_FALSE(webEngineMapped()) << "the pages loaded the web engine";

    main->Image5_Click();
    ASSERT_NE(shell::toolsWindow(), nullptr);
    EXPECT_TRUE(webEngineMapped());
    EXPECT_EQ(shell::toolsWindow()->Web1()->notice(), QString());
}

TEST_F(WithoutWebEngine, TheToolsWindowSaysTheWebViewIsNotAvailable) {
    HiddenWebEngine hidden;
    if (!runInChild(hidden.assignment())) return;
    ASSERT_NO_FATAL_FAILURE(openMainWindow());
    main->navigate(7);  // the settings page wires the tools hot spot
    main->Image5_Click();
    shell::Form7* form = shell::toolsWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Web1()->notice(), "网页浏览组件不可用，无法显示网页。");
    EXPECT_EQ(platform::leftTwips(form), platform::leftTwips(main.get()) + platform::widthTwips(main.get()));
    EXPECT_FALSE(webEngineMapped());
    QTest::qWait(200);
    const QString out = QStringLiteral(QH_BINARY_DIR "/screenshots/settings");
    QDir().mkpath(out);
    EXPECT_TRUE(form->grab().save(out + "/form7_without_web_engine.png"));
}

// The real program, its web engine hidden, shows its login window (which writes the header
// guard) and goes on running.
TEST(WithoutWebEngineProgram, TheProgramStarts) {
    HiddenWebEngine hidden;
    AppFolder folder;
    folder.addUser("admin", "secret");
    ProgramCopy program(folder);
    if (!program.built()) GTEST_SKIP() << "the program is not built";
    QProcessEnvironment environment;
    environment.insert("LD_LIBRARY_PATH", hidden.folder());
    EXPECT_TRUE(program.startToLoginWindow(environment)) << program.process().readAll().toStdString();
    QTest::qWait(200);
    EXPECT_EQ(program.process().state(), QProcess::Running);
    EXPECT_FALSE(webEngineMapped(QString::number(program.process().processId())));
}

}  // namespace
}  // namespace qhtest
