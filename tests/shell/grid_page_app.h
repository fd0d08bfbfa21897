#pragma once
// What the users page tests share: the main window built over a fresh application folder,
// with message boxes answered.
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/msgbox.h"
#include "store/jet/database.h"
#include "store/schema.h"
#include "support/app_folder.h"

class QLineEdit;
class QPushButton;

namespace platform {
class FlexGrid;
}
namespace shell {
class Form2;
}

namespace qhtest {

// The main window over a data.dll holding the user admin / secret (hashed, or as the clear
// text of an older file).
class UsersPageTest : public ::testing::Test {
public:
    explicit UsersPageTest(const std::vector<jet::TableSpec>& tables = store::schemaTables(), bool hashedAdmin = true);
    ~UsersPageTest() override;

    // Label4_Click: the page switch and the grid load.
    void openPage();
    void press(const char* button);  // Command13 增加, Command14 删除, Command15 保存
    void backgroundClick();          // the main window's background
    void frameClick();               // Frame7

    std::vector<std::string> names() const { return app.column("yhb", "用户名"); }
    std::vector<std::string> passwords() const { return app.column("yhb", "用户密码"); }

    AppFolder app;
    platform::ScopedMsgResponder boxes;
    std::unique_ptr<shell::Form2> main;
    platform::FlexGrid* grid = nullptr;
    QLineEdit* box = nullptr;
};

}  // namespace qhtest
