#pragma once
// What the grid page tests share: a fresh application folder with a new data.dll of the
// program's schema (the store points at it while the object lives), records put in and read
// back through the store, and the main window built over it with message boxes answered.
#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/msgbox.h"
#include "store/jet/database.h"
#include "store/schema.h"
#include "support/temp_dir.h"

class QLineEdit;
class QPushButton;

namespace platform {
class FlexGrid;
}
namespace shell {
class Form2;
}

namespace qhtest {

class GridPageApp {
public:
    // The program's schema unless other tables are given (a file written before).
    explicit GridPageApp(const std::vector<jet::TableSpec>& tables = store::schemaTables());
    ~GridPageApp();
    GridPageApp(const GridPageApp&) = delete;
    GridPageApp& operator=(const GridPageApp&) = delete;

    std::filesystem::path dataFile() const { return dir_ / "data.dll"; }

    // One record, its fields' texts in stored order; fewer texts leave the rest empty.
    void addRecord(const std::string& table, const std::vector<std::string>& texts);
    void addUser(const std::string& name, const std::string& password);  // stored hashed
    void addClearTextUser(const std::string& name, const std::string& password);
    void clearTable(const std::string& table);

    // Every record's fields as text, in stored order.
    std::vector<std::vector<std::string>> records(const std::string& table) const;
    std::vector<std::string> field(const std::string& table, const std::string& name) const;

private:
    TempDir dir_;
    std::string previousFolder_;
};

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

    std::vector<std::string> names() const { return app.field("yhb", "用户名"); }
    std::vector<std::string> passwords() const { return app.field("yhb", "用户密码"); }

    GridPageApp app;
    platform::ScopedMsgResponder boxes;
    std::unique_ptr<shell::Form2> main;
    platform::FlexGrid* grid = nullptr;
    QLineEdit* box = nullptr;
};

}  // namespace qhtest
