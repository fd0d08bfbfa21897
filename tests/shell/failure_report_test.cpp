// A store failure that no message of its own covers, in the handlers of the settings page,
// the bulk-delete dialog, the users page's grid and the login: each reaches the user in one
// form (what failed, that nothing was changed, the store's reason) and changes nothing.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "platform/flexgrid.h"
#include "settings_fixture.h"
#include "shell/bulk_delete_dialog.h"
#include "shell/login_window.h"
#include "shell/main_window.h"

namespace qhtest {
namespace {

using Records = std::map<std::string, std::vector<std::vector<std::string>>>;

class FailureReportTest : public SettingsTest {
public:
    // What the cases' steps reach.
    using SettingsTest::tick;
    using ShellTest::boxes;
    using ShellTest::login;
    using ShellTest::main;
    using ShellTest::openLogin;

protected:
    // Every table the file holds, each record's fields as text.
    Records snapshot(const std::vector<jet::TableSpec>& tables) const {
        Records all;
        for (const jet::TableSpec& table : tables) all[table.name] = folder.records(table.name);
        return all;
    }

    // The box of the one form: what failed, nothing changed, and a reason after it.
    void expectFailureBox(const QString& what) {
        ASSERT_GE(boxes.count(), 1);
        const QString head = what + QStringLiteral("没有完成，数据没有改变。\r\n原因：");
        EXPECT_TRUE(boxes.last().text.startsWith(head)) << boxes.last().text.toStdString();
        EXPECT_GT(boxes.last().text.size(), head.size()) << "the reason is given";
        EXPECT_EQ(boxes.last().title, QStringLiteral("系统提示"));
        EXPECT_EQ(boxes.last().style, 48);
    }
};

struct Case {
    const char* name;
    const char* missingTable;  // left out of the file put in place of data.dll
    std::function<void(FailureReportTest&)> before;  // with the program's data.dll
    std::function<void(FailureReportTest&)> act;     // over the file without that table
    QString what;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class FailureReportCases : public FailureReportTest, public ::testing::WithParamInterface<Case> {};

TEST_P(FailureReportCases, ShowTheOneFormAndChangeNothing) {
    const Case& c = GetParam();
    openSettings();
    if (c.before) c.before(*this);
    const auto tables = schemaTablesWithout(c.missingTable);
    folder.replaceDatabase(tables);
    if (std::string(c.missingTable) != "yhb") folder.addUser("admin", "secret");
    folder.addRow("jcb", {"卡", "2011-12-1", "100", "0", "100", "我", "小王"});
    folder.addRow("srb", {"1", "2011-12-1", "工资", "我", "100", "卡"});
    const Records before = snapshot(tables);
    boxes.clear();
    c.act(*this);
    expectFailureBox(c.what);
    EXPECT_EQ(snapshot(tables), before);
}

platform::FlexGrid* usersGrid(FailureReportTest& t) {
    t.main->navigate(4);
    return t.main->findChild<platform::FlexGrid*>(QStringLiteral("ms5"));
}

void clickButton(QWidget* window, const char* name) {
    window->findChild<QPushButton*>(QString::fromLatin1(name))->click();
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, FailureReportCases,
    ::testing::Values(
        Case{"TrayOption", "systuopanb", {}, [](FailureReportTest& t) { t.tick("Check7", true); },
             QStringLiteral("保存设置")},
        Case{"SkinList", "软件皮肤", {}, [](FailureReportTest& t) { t.tick("Check10", true); },
             QStringLiteral("读取皮肤")},
        Case{"Initialise", "rjb", {},
             [](FailureReportTest& t) {
                 t.boxes.answer(platform::MsgResult::Yes);
                 t.tick("Check4", true);
             },
             QStringLiteral("初始化数据")},
        Case{"BulkDelete", "zhb", {},
             [](FailureReportTest& t) {
                 t.tick("Check3", true);
                 shell::Form3* form = shell::bulkDeleteForm();
                 form->findChild<platform::CheckBox*>(QStringLiteral("Check1(4)"))->setValue(1);
                 t.boxes.answer(platform::MsgResult::Yes);
                 clickButton(form, "Command1");
             },
             QStringLiteral("删除储蓄账户")},
        Case{"GridSave", "yhb", [](FailureReportTest& t) { usersGrid(t); },
             [](FailureReportTest& t) { clickButton(t.main.get(), "Command15"); }, QStringLiteral("保存")},
        Case{"GridDelete", "yhb", [](FailureReportTest& t) { usersGrid(t); },
             [](FailureReportTest& t) {
                 t.boxes.answer(platform::MsgResult::OK);
                 clickButton(t.main.get(), "Command14");
             },
             QStringLiteral("删除")},
        Case{"Login", "登陆用户记录表", [](FailureReportTest& t) { t.openLogin(); },
             [](FailureReportTest& t) {
                 t.login->findChild<QComboBox*>("Combo1")->setEditText("admin");
                 t.login->findChild<QLineEdit*>("Text2")->setText("secret");
                 t.login->Label1_Click();
                 EXPECT_EQ(t.login->mainWindow(), nullptr);
             },
             QStringLiteral("登录")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qhtest
