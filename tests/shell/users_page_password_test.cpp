// What the users page's 保存 stores as 用户密码: the stored hash kept under the mask, a legacy
// clear text hashed, anything typed hashed with a fresh salt; and the login window seeing
// the saved users at its next start.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <memory>

#include "grid_page_app.h"
#include "platform/flexgrid.h"
#include "shell/main_window.h"
#include "shell/login_window.h"
#include "shell/program_end.h"
#include "store/password_hash.h"
#include "support/qt_widget_driver.h"

using qhtest::clickCell;
using qhtest::pressKey;
using qhtest::typeText;
using store::isHashedPassword;
using store::verifyPassword;

namespace {

const QString& kMask = shell::Form5::PasswordMask;

// admin (hashed "secret") and bob (legacy clear text "plain") on the open page.
class UsersPagePasswords : public qhtest::UsersPageTest {
public:
    UsersPagePasswords() {
        app.addClearTextUser("bob", "plain");
        openPage();
        stored = passwords();
    }

    // Replaces a cell's text through the editor, ending with Enter.
    void retype(int row, int col, const QString& text) {
        clickCell(grid, row, col);
        box->selectAll();
        typeText(box, text);
        pressKey(box, Qt::Key_Return);
    }
    void addUserRow(const QString& name, const QString& password) {
        press("Command13");
        retype(grid->rows() - 1, 1, name);
        retype(grid->rows() - 1, 2, password);
    }
    void save() {
        boxes.clear();
        press("Command15");
        ASSERT_EQ(boxes.count(), 1);
        ASSERT_EQ(boxes.last().text, "保存成功");
    }

    std::vector<std::string> stored;
};

TEST_F(UsersPagePasswords, UntouchedRowsKeepTheirHashAndLegacyTextBecomesItsHash) {
    save();
    const auto after = passwords();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], stored[0]) << "the mask with a stored hash keeps that hash exactly";
    EXPECT_TRUE(isHashedPassword(after[1]));
    EXPECT_TRUE(verifyPassword("plain", after[1]));
    // Saved again, the row now holds the hash just written and keeps it.
    save();
    EXPECT_EQ(passwords(), after);
    EXPECT_EQ(grid->textMatrix(2, 2), kMask);
}

TEST_F(UsersPagePasswords, EveryTypedPasswordGetsAFreshSaltedHash) {
    struct Case {
        const char* name;
        std::function<void(UsersPagePasswords&)> edit;
        int row;  // 0-based record checked
        QString password;
    };
    const Case cases[] = {
        {"typed over a loaded row", [](UsersPagePasswords& t) { t.retype(1, 2, "new1"); }, 0, "new1"},
        {"typed over a legacy row", [](UsersPagePasswords& t) { t.retype(2, 2, "new2"); }, 1, "new2"},
        {"a new row", [](UsersPagePasswords& t) { t.addUserRow("carol", "pw3"); }, 2, "pw3"},
        {"a new row holding the mask text",
         [](UsersPagePasswords& t) {
             t.press("Command13");
             t.retype(t.grid->rows() - 1, 1, "dave");
             clickCell(t.grid, t.grid->rows() - 1, 2);
             t.box->insert(kMask);  // pasted: no key types it
             pressKey(t.box, Qt::Key_Return);
         },
         3, kMask},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit(*this);
        save();
        const auto after = passwords();
        ASSERT_GT(after.size(), size_t(c.row));
        EXPECT_TRUE(isHashedPassword(after[size_t(c.row)]));
        EXPECT_TRUE(verifyPassword(c.password.toStdString(), after[size_t(c.row)]));
        EXPECT_NE(after[size_t(c.row)], c.password.toStdString());
    }
    EXPECT_FALSE(verifyPassword("secret", passwords()[0]));
}

TEST_F(UsersPagePasswords, TheSamePasswordTwiceGivesTwoValuesThatBothVerify) {
    retype(1, 2, "same");
    retype(2, 2, "same");
    save();
    auto first = passwords();
    EXPECT_NE(first[0], first[1]);
    // The typed text stays in its cell: a second save hashes it anew.
    save();
    auto second = passwords();
    EXPECT_NE(second[0], first[0]);
    for (const auto& value : {first[0], first[1], second[0], second[1]}) EXPECT_TRUE(verifyPassword("same", value));
}

TEST_F(UsersPagePasswords, TwoRowsWithOneNameAreBothSaved) {
    addUserRow("admin", "other");
    save();
    EXPECT_EQ(names(), (std::vector<std::string>{"admin", "bob", "admin"}));
    EXPECT_TRUE(verifyPassword("other", passwords()[2]));
}

// Rows of an older file whose 用户密码 holds nothing: no mask stands in for a password that
// is not there, so no save can make the mask text that user's password.
class UsersPageWithoutPasswords : public qhtest::UsersPageTest {
public:
    UsersPageWithoutPasswords() {
        app.addRow("yhb", {"carol"});
        app.addRow("yhb", {"dave", ""});
        openPage();
    }
};

TEST_F(UsersPageWithoutPasswords, ShowAnEmptyCellThatTheSaveAsksFor) {
    EXPECT_EQ(grid->textMatrix(1, 2), kMask);
    EXPECT_EQ(grid->textMatrix(2, 2), QString());
    EXPECT_EQ(grid->textMatrix(3, 2), QString());
    const auto before = app.records("yhb");
    press("Command15");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "为了保存信息的完整性，\r\n记录内容不能为空！");
    EXPECT_EQ(app.records("yhb"), before);

    for (int row : {2, 3}) {
        clickCell(grid, row, 2);
        typeText(box, QStringLiteral("pw%1").arg(row));
        pressKey(box, Qt::Key_Return);
    }
    boxes.clear();
    press("Command15");
    ASSERT_EQ(boxes.last().text, "保存成功");
    const auto after = passwords();
    EXPECT_TRUE(verifyPassword("pw2", after[1]));
    EXPECT_TRUE(verifyPassword("pw3", after[2]));
    EXPECT_FALSE(verifyPassword(kMask.toStdString(), after[1]));
}

TEST_F(UsersPagePasswords, TheLoginWindowSeesTheSavedUsersAtItsNextStart) {
    addUserRow("carol", "pw3");
    save();
    int ends = 0;
    shell::setProgramEndHandler([&] { ++ends; });
    shell::Form5 login;
    login.Form_Load();
    auto* combo = login.findChild<QComboBox*>(QStringLiteral("Combo1"));
    ASSERT_NE(combo, nullptr);
    QStringList listed;
    for (int i = 0; i < combo->count(); ++i) listed << combo->itemText(i);
    EXPECT_EQ(listed, (QStringList{"admin", "bob", "carol"}));
    combo->setEditText("carol");
    login.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText("pw3");
    login.Label1_Click();
    std::unique_ptr<shell::Form2> loggedIn(login.mainWindow());
    EXPECT_NE(loggedIn, nullptr) << "carol logs in with the password saved on the users page";
    EXPECT_EQ(ends, 0);
    shell::setProgramEndHandler({});
}

// A file written before whose yhb.用户密码 is narrower than a hash.
std::vector<jet::TableSpec> narrowPasswordColumn() {
    auto tables = store::schemaTables();
    for (auto& table : tables)
        if (table.name == "yhb") table.columns[1].length = 20;
    return tables;
}

class UsersPageOnAnOlderFile : public qhtest::UsersPageTest {
public:
    UsersPageOnAnOlderFile() : UsersPageTest(narrowPasswordColumn(), false) {}
};

TEST_F(UsersPageOnAnOlderFile, ANarrowPasswordColumnIsWidenedRatherThanTheHashCut) {
    app.addClearTextUser("bob", "plain");
    openPage();
    press("Command15");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "保存成功");
    const auto stored = passwords();
    ASSERT_EQ(stored.size(), 2u);
    for (const auto& value : stored) EXPECT_EQ(value.size(), store::kHashedPasswordLength);
    EXPECT_TRUE(verifyPassword("secret", stored[0]));
    EXPECT_TRUE(verifyPassword("plain", stored[1]));
}

}  // namespace
