#pragma once
// What every window test of the frame shares: a fresh application folder with one user,
// message boxes answered by a responder, the program's end observed instead of performed,
// a fixed "now", and this test process as its own single running copy.
#include <QDateTime>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "platform/msgbox.h"
#include "support/app_folder.h"
#include "support/qt_widget_driver.h"

namespace shell {
class Form2;
class Form5;
}  // namespace shell

namespace qhtest {

class ShellTest : public ::testing::Test {
protected:
    ShellTest();
    ~ShellTest() override;

    // The login window after its load.
    shell::Form5& openLogin();
    // A good login of `user` typed into the login window; the main window it loaded.
    shell::Form2& logIn(const QString& user = "admin", const QString& password = "secret");
    // A main window made and loaded as a good login does.
    shell::Form2& openMainWindow();

    template <class T = QWidget>
    T* control(QWidget* window, const QString& name) {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    AppFolder folder;
    platform::ScopedMsgResponder boxes;
    int programEnds = 0;
    std::unique_ptr<shell::Form5> login;
    std::unique_ptr<shell::Form2> main;
};

// 2011-12-7 10:30 unless given.
QDateTime fixedMoment(int year = 2011, int month = 12, int day = 7);

}  // namespace qhtest
