/*
 * Sets up and takes down what the window tests share: an instance key made from the process id,
 * fonts, a fixed moment, a counter for program ends and the user admin. A test either goes through
 * openLogin and logIn or calls openMainWindow directly, and both ways leave the main window in
 * `main`.
 */
#include "shell_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QComboBox>
#include <unistd.h>

#include "platform/fonts.h"
#include "platform/instance.h"
#include "shell/clock.h"
#include "shell/main_window.h"
#include "shell/login_window.h"
#include "shell/program_end.h"

namespace qhtest {

ShellTest::ShellTest() {
    // Each test process is its own program copy, whatever else runs beside it.
    platform::setInstanceKey(QStringLiteral("shell-tests-%1").arg(getpid()));
    platform::PrevInstance();
    platform::installChineseFonts();
    shell::setFixedNow(fixedMoment());
    shell::setProgramEndHandler([this] { ++programEnds; });
    folder.addUser("admin", "secret");
}

ShellTest::~ShellTest() {
    // The windows go first, while the handler and the fixed moment still stand. The handler
    // captures this fixture, so it has to be withdrawn before the fixture is gone.
    main.reset();
    login.reset();
    shell::setProgramEndHandler({});
    shell::setFixedNow(std::nullopt);
}

shell::Form5& ShellTest::openLogin() {
    login = std::make_unique<shell::Form5>();
    login->Form_Load();
    login->show();
    return *login;
}

shell::Form2& ShellTest::logIn(const QString& user, const QString& password) {
    if (!login) openLogin();
    login->findChild<QComboBox*>("Combo1")->setEditText(user);
    login->findChild<QLineEdit*>("Text2")->setText(password);
    login->Label1_Click();
    EXPECT_NE(login->mainWindow(), nullptr) << "login failed";
    // The fixture takes ownership of the window that the login made.
    main.reset(login->mainWindow());
    return *main;
}

shell::Form2& ShellTest::openMainWindow() {
    main = std::make_unique<shell::Form2>();
    EXPECT_TRUE(main->Form_Load());
    return *main;
}

QDateTime fixedMoment(int year, int month, int day) {
    return QDateTime(QDate(year, month, day), QTime(10, 30, 0));
}

}  // namespace qhtest
