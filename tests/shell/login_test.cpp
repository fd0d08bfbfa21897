// The login window: its load, the password check in its three forms, the strikes and the
// remembered login.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "platform/controls.h"
#include "platform/twips.h"
#include "shell/main_window.h"
#include "shell/login_window.h"
#include "shell_fixture.h"
#include "store/password_hash.h"

using platform::MsgResult;
using shell::Form5;

namespace qhtest {
namespace {

// The accessors look the controls up at every call, because a test may run openLogin a second time
// and must then reach the controls of the new window. The fixture's folder already holds the user
// admin with the password secret.
class LoginTest : public ShellTest {
protected:
    QComboBox* name() { return login->findChild<QComboBox*>("Combo1"); }
    QLineEdit* password() { return login->findChild<QLineEdit*>("Text2"); }
    platform::CheckBox* remember() { return login->findChild<platform::CheckBox*>("Check1"); }
    // Sets the texts directly, without key events, so it does not show what the Enter key does in
    // the name box.
    void type(const QString& user, const QString& text) {
        name()->setEditText(user);
        password()->setText(text);
    }
    // Has to run before openLogin, since the row is read while the window loads. The second field
    // may be a hash or the clear text, as the tests below use both.
    void remembered(const std::string& user, const std::string& stored) { folder.addRow("登陆用户记录表", {user, stored}); }
    // Row 0 is the fixture's admin and row 1 the first user a test adds. A row that does not exist
    // throws and fails the test.
    std::string storedPassword(size_t row = 0) { return folder.column("yhb", "用户密码").at(row); }
};

TEST_F(LoginTest, LoadListsUsersAndPrefillsTheFirstWithoutARememberedLogin) {
    folder.addUser("bob", "pw");
    folder.setHeaderGuard(0);  // left closed by an orderly exit: the load opens it again
    openLogin();
    EXPECT_EQ(folder.headerGuard(), 1);
    ASSERT_EQ(name()->count(), 2);
    EXPECT_EQ(name()->itemText(1), "bob");
    EXPECT_EQ(name()->currentText(), "admin");
    EXPECT_TRUE(password()->text().isEmpty());
    EXPECT_FALSE(remember()->isChecked());
    EXPECT_EQ(platform::topTwips(login->findChild<QWidget*>("Label1")), 3420);
}

TEST_F(LoginTest, TypedGoodLoginLoadsTheMainWindowAndClosesTheLogin) {
    openLogin();
    type("admin", "secret");
    login->Label1_Click();
    ASSERT_NE(login->mainWindow(), nullptr);
    // Hands the new window to the fixture's smart pointer, which deletes it; the other good logins
    // below do the same.
    main.reset(login->mainWindow());
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(folder.rowCount("登陆用户记录表"), 0u) << "not remembered";
}

// The first half stores the remembered row, the second opens a new login window over the same
// folder and logs in without typing anything. The password box then holds only the mask, so the
// login has to work from the stored hash.
TEST_F(LoginTest, TickedLoginIsRememberedWithTheStoredHashAndReturnsAsTheMask) {
    openLogin();
    type("admin", "secret");
    remember()->setValue(1);
    login->Label1_Click();
    main.reset(login->mainWindow());
    ASSERT_EQ(folder.rowCount("登陆用户记录表"), 1u);
    EXPECT_EQ(folder.column("登陆用户记录表", "用户名")[0], "admin");
    EXPECT_EQ(folder.column("登陆用户记录表", "密码")[0], storedPassword()) << "a copy of the hash, never the password";

    main.reset();
    openLogin();
    EXPECT_EQ(name()->currentText(), "admin");
    EXPECT_EQ(password()->text(), Form5::PasswordMask);
    EXPECT_EQ(password()->displayText(), QString(Form5::PasswordMask.size(), '*'));
    EXPECT_TRUE(remember()->isChecked());
    login->Label1_Click();
    EXPECT_NE(login->mainWindow(), nullptr) << "the mask logs in";
    main.reset(login->mainWindow());
    // The second login is ticked as well and must leave the single row, not add another one.
    EXPECT_EQ(folder.rowCount("登陆用户记录表"), 1u);
}

// The remembered hash was made from "old" while the user's own is that of "secret". The mask is
// only as good as the match between the two, so a password changed since then makes the remembered
// login fail like a mistyped one.
TEST_F(LoginTest, MaskWhoseRememberedHashNoLongerMatchesIsAWrongPassword) {
    remembered("admin", store::hashPassword("old"));
    openLogin();
    // The answer has to be waiting before the click, because the box opens and is answered inside
    // Label1_Click.
    boxes.answer(MsgResult::OK);
    login->Label1_Click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "密码错误，请重新输入密码");
    EXPECT_EQ(login->mainWindow(), nullptr);
}

TEST_F(LoginTest, EmptyNameOrPasswordIsRefusedAndKeepsTheText) {
    openLogin();
    // Either box may be the empty one. Both texts stay as they were, unlike after a wrong
    // password, which empties its box.
    for (auto [user, text] : {std::pair{"admin", ""}, std::pair{"", "secret"}}) {
        type(user, text);
        login->Label1_Click();
        EXPECT_EQ(boxes.last().text, "用户名和登录密码不能为空！");
        EXPECT_EQ(boxes.last().title, "登录提醒");
        EXPECT_EQ(boxes.last().style, 48);
        EXPECT_EQ(name()->currentText(), user);
        EXPECT_EQ(password()->text(), text);
    }
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(programEnds, 0);
}

// The answers also set the number of tries, one per failure message. boxesShown counts the closing
// message too, so three failures answered with OK make 4 boxes.
struct StrikeCase {
    const char* label;
    bool unknownName;
    std::vector<MsgResult> answers;  // to the failure messages
    bool endsAfter;                  // the program ends after these failures
    int boxesShown;
};

class Strikes : public LoginTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(Strikes, MessagesAndTheProgramsEnd) {
    const StrikeCase& c = GetParam();
    openLogin();
    for (MsgResult a : c.answers) boxes.answer(a);
    const int tries = int(c.answers.size());
    // Stops as soon as the program has ended. The Cancel cases list three answers but use one: the
    // first failure ends the program, and one box is all that was shown.
    for (int i = 0; i < tries && programEnds == 0; ++i) {
        if (c.unknownName)
            type("nobody", "secret");
        else
            type("admin", "wrong");
        login->Label1_Click();
        // Only a window that stays open has to offer an emptied box for the next try: the name
        // after an unknown name, the password after a wrong one.
        if (programEnds == 0) {
            EXPECT_TRUE(c.unknownName ? name()->currentText().isEmpty() : password()->text().isEmpty())
                << "the failing box emptied after OK";
        }
    }
    ASSERT_EQ(boxes.count(), c.boxesShown);
    for (int i = 0; i < boxes.count(); ++i) {
        const auto& box = boxes.boxes()[i];
        // Index 3 is the fourth box, the closing message that follows three failures. The Cancel
        // cases also end the program but show a single box, so they never get here.
        const bool third = c.endsAfter && i == 3;
        if (third) {
            EXPECT_EQ(box.text, c.unknownName ? "用户名错误三次，请询问管理员！" : "登陆密码错误三次，请询问管理员！");
            EXPECT_EQ(box.title, "错误提示");
            EXPECT_EQ(box.style, 64);
        } else {
            EXPECT_EQ(box.text, c.unknownName ? "用户名不存在，请重新登陆！" : "密码错误，请重新输入密码");
            EXPECT_EQ(box.title, "登陆提醒");
            EXPECT_EQ(box.style, c.unknownName ? 65 : 49);
        }
    }
    EXPECT_EQ(programEnds, c.endsAfter ? 1 : 0);
    EXPECT_EQ(login->isVisible(), !c.endsAfter);
    EXPECT_EQ(folder.headerGuard(), 1);

    if (!c.endsAfter) {  // the strikes are not kept past a good login
        type("admin", "secret");
        login->Label1_Click();
        EXPECT_NE(login->mainWindow(), nullptr);
        main.reset(login->mainWindow());
    }
}

using R = MsgResult;
INSTANTIATE_TEST_SUITE_P(
    Login, Strikes,
    ::testing::Values(StrikeCase{"TwoWrongPasswordsThenRight", false, {R::OK, R::OK}, false, 2},
                      StrikeCase{"ThirdWrongPasswordEnds", false, {R::OK, R::OK, R::OK}, true, 4},
                      StrikeCase{"CancelOnWrongPasswordEndsAtOnce", false, {R::Cancel, R::OK, R::OK}, true, 1},
                      StrikeCase{"TwoUnknownNamesThenRight", true, {R::OK, R::OK}, false, 2},
                      StrikeCase{"ThirdUnknownNameEnds", true, {R::OK, R::OK, R::OK}, true, 4},
                      StrikeCase{"CancelOnUnknownNameEndsAtOnce", true, {R::Cancel, R::OK, R::OK}, true, 1}),
    [](const auto& info) { return std::string(info.param.label); });

// The first try differs only in the case of one letter and must fail. The second succeeds, and by
// then the user's row holds a hash in place of the clear text.
TEST_F(LoginTest, ClearTextPasswordIsReplacedByItsHashAtTheFirstGoodLogin) {
    folder.addClearTextUser("bob", "Pw1");
    openLogin();
    type("bob", "pw1");
    boxes.answer(MsgResult::OK);
    login->Label1_Click();
    EXPECT_EQ(boxes.count(), 1) << "clear text compares with letter case";

    type("bob", "Pw1");
    remember()->setValue(1);
    login->Label1_Click();
    ASSERT_NE(login->mainWindow(), nullptr);
    main.reset(login->mainWindow());
    const std::string stored = storedPassword(1);
    EXPECT_TRUE(store::isHashedPassword(stored));
    EXPECT_TRUE(store::verifyPassword("Pw1", stored));
    // With the box ticked, the remembered row must get the new hash, so the login may not pass on
    // the value it read for the check.
    EXPECT_EQ(folder.column("登陆用户记录表", "密码").at(0), stored) << "the hash, never the clear text";
}

// Here both tables still hold the clear text "pw". The mask is shown all the same, and one login
// leaves the same hash in both places.
TEST_F(LoginTest, RememberedClearTextLogsInWithTheMaskOnceAndIsRewrittenWithTheHash) {
    folder.addClearTextUser("bob", "pw");
    remembered("bob", "pw");
    openLogin();
    EXPECT_EQ(password()->text(), Form5::PasswordMask);
    login->Label1_Click();
    ASSERT_NE(login->mainWindow(), nullptr);
    main.reset(login->mainWindow());
    const std::string stored = storedPassword(1);
    EXPECT_TRUE(store::verifyPassword("pw", stored));
    EXPECT_EQ(folder.column("登陆用户记录表", "密码"), std::vector<std::string>{stored});
}

// The password "other" belongs to the second admin row and is refused, since only the first row of
// that name is compared. "secret", from the first row, then logs in.
TEST_F(LoginTest, TheFirstOfTwoUsersOfOneNameIsChecked) {
    folder.addUser("admin", "other");
    openLogin();
    type("admin", "other");
    boxes.answer(MsgResult::OK);
    login->Label1_Click();
    EXPECT_EQ(boxes.count(), 1);
    type("admin", "secret");
    login->Label1_Click();
    EXPECT_NE(login->mainWindow(), nullptr);
    main.reset(login->mainWindow());
}

// The load ticks the box but leaves the count at 0. The first click brings the count to 1 and
// ticks a box that is ticked already, so nothing seems to happen; only the second click clears it.
TEST_F(LoginTest, Label3TogglesByItsOwnCountNotByTheBox) {
    remembered("admin", storedPassword());
    openLogin();
    ASSERT_TRUE(remember()->isChecked());
    login->Label3_Click();
    EXPECT_TRUE(remember()->isChecked()) << "RememberToggle 0 -> 1 ticks";
    login->Label3_Click();
    EXPECT_FALSE(remember()->isChecked());
    login->Label3_Click();
    EXPECT_TRUE(remember()->isChecked());
}

TEST_F(LoginTest, PickingANameUntucksAndTheLoginForgetsTheRememberedRow) {
    folder.addUser("bob", "pw");
    remembered("admin", storedPassword());
    openLogin();
    name()->setCurrentIndex(1);
    // Qt sends activated only when the user picks an entry, not on setCurrentIndex, so the test
    // has to send it itself.
    emit name()->activated(1);
    EXPECT_FALSE(remember()->isChecked());
    EXPECT_EQ(password()->text(), Form5::PasswordMask) << "the password box is left as it is";
    // The mask left in the box belongs to the remembered admin, so bob's own password has to be
    // typed over it.
    password()->setText("pw");
    login->Label1_Click();
    ASSERT_NE(login->mainWindow(), nullptr);
    main.reset(login->mainWindow());
    // A good login with the box unticked removes the row that was remembered before.
    EXPECT_EQ(folder.rowCount("登陆用户记录表"), 0u);
}

// By default an editable QComboBox adds a typed text to its list on Enter, and treats a text that
// it already holds as picked. carol covers the first and bob the second: the count must stay 2,
// and the tick, which a pick would clear, must stay set.
TEST_F(LoginTest, EnterInTheNameBoxIsNoPickAndAddsNothingToTheList) {
    folder.addUser("bob", "pw");
    remembered("admin", storedPassword());
    openLogin();
    login->show();
    // Keys go to the focused control of the active window, so the window is shown, activated and
    // given time to take the focus before anything is typed.
    login->activateWindow();
    name()->setFocus();
    QApplication::processEvents();
    auto typeName = [&](const QString& text) {
        name()->lineEdit()->clear();
        typeAtKeyboard(text);
        pressKeyAtKeyboard(Qt::Key_Return);
    };
    for (const QString& text : {QStringLiteral("carol"), QStringLiteral("bob")}) {
        typeName(text);
        EXPECT_EQ(name()->count(), 2) << text.toStdString();
        EXPECT_TRUE(remember()->isChecked()) << text.toStdString();
    }
    // The login asked to be remembered is remembered.
    typeName("admin");
    EXPECT_EQ(name()->currentText(), "admin");
    login->Label1_Click();
    ASSERT_NE(login->mainWindow(), nullptr);
    main.reset(login->mainWindow());
    EXPECT_EQ(folder.column("登陆用户记录表", "用户名"), std::vector<std::string>{"admin"});
}

TEST_F(LoginTest, AMainWindowLoadThatFailsGoesBackToTheLoginWindow) {
    // A file without txb: the login works, the main window's load fails after showing it.
    folder.replaceDatabase(schemaTablesWithout("txb"));
    // The replaced file starts without records, so the user has to be stored again, here and after
    // the second replacement.
    folder.addUser("admin", "secret");
    openLogin();
    type("admin", "secret");
    login->Label1_Click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("打开主窗口没有完成，数据没有改变。\r\n原因：")))
        << boxes.last().text.toStdString();
    EXPECT_EQ(login->mainWindow(), nullptr);
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(programEnds, 0);
    // Looks through all windows of the program, because mainWindow() is null by now and could not
    // show a window that was left open.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->objectName() == "Form2" && window->isVisible()) << "a half-loaded main window is left";

    // From the login window the user tries again, over a sound file.
    folder.replaceDatabase(store::schemaTables());
    folder.addUser("admin", "secret");
    // Nothing is typed again: the name and password from the first try must still be in their
    // boxes after the failed load.
    login->Label1_Click();
    ASSERT_NE(login->mainWindow(), nullptr);
    main.reset(login->mainWindow());
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(login->isVisible());
}

TEST_F(LoginTest, TheClosePictureDeletesTheLoginPictureAndEndsWithTheGuardAtOne) {
    folder.addPicture("登陆皮肤", {0x89, 'P', 'N', 'G'});
    openLogin();
    // The picture has to be there after the load, or the check after the click would hold without
    // anything being deleted.
    ASSERT_TRUE(folder.exists("dlpf.jpg"));
    click(login->findChild<QWidget*>("Image2"));
    EXPECT_FALSE(folder.exists("dlpf.jpg"));
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(folder.headerGuard(), 1);
}

TEST_F(LoginTest, HoverTurnsTheLoginLabelRedAndTheBackgroundTurnsItBlack) {
    openLogin();
    auto* label1 = login->findChild<QWidget*>("Label1");
    hover(label1);
    EXPECT_EQ(platform::foreColor(label1), QColor(255, 0, 0));
    EXPECT_EQ(label1->cursor().shape(), Qt::PointingHandCursor);
    // Moving onto a control that has no hover effect keeps the label red; only the bare background
    // of the window, reached at (5, 100), turns it black again.
    hover(login->findChild<QWidget*>("Combo1"));
    EXPECT_EQ(platform::foreColor(label1), QColor(255, 0, 0)) << "a control without feedback resets nothing";
    hover(login.get(), QPoint(5, 100));
    EXPECT_EQ(platform::foreColor(label1), QColor(0, 0, 0));
    for (const char* name : {"Image1", "Image2", "Label3"}) {
        auto* control = login->findChild<QWidget*>(name);
        hover(control);
        EXPECT_EQ(control->cursor().shape(), Qt::PointingHandCursor) << name;
    }
}

}  // namespace
}  // namespace qhtest
