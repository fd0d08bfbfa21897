// Form5, the login window.
#include "shell/login_window.h"

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>

#include "assets/pictures.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/main_window.h"
#include "shell/picture_file.h"
#include "shell/program_end.h"
#include "shell/store_failure.h"
#include "store/atomic_batch.h"
#include "store/header_guard.h"
#include "store/jet/value.h"
#include "store/password_hash.h"
#include "store/paths.h"

namespace shell {

using platform::MsgBox;
using platform::MsgResult;

// Shown as it is where a stored password stands in a grid; hard to type by chance.
const QString Form5::PasswordMask = QStringLiteral("●●●●●●●●");

namespace {
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
}  // namespace

// The constructor only builds and wires the controls. The user list, the remembered login and the
// stored background come from Form_Load, so the list stays empty until that has run. The window
// has no system frame, which is why Image1 and Image2 must offer minimising and closing
// themselves.
Form5::Form5(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form5"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("晴禾理财小助手登陆"));
    setWindowIcon(assets::appIcon());
    setFont(platform::songTi(9));
    platform::resizeTwips(this, 5100, 3855);
    platform::setBackgroundPicture(this, QPixmap::fromImage(assets::loginPicture(platform::twipsToPixels(5100, 3855))));
    platform::centreOnScreen(this);

    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    // Must come before lineEdit() is used below: a combo box that is not editable has no line
    // edit, and the event filter would be installed on a null pointer.
    combo1_->setEditable(true);
    // Only a pick from the list is Combo1_Click: a typed name joins no list, and Enter in the
    // box picks nothing (the combo box would take it as a pick of the name typed).
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    // The filter goes on both widgets because a key press can reach the inner line edit as well as
    // the combo box itself.
    combo1_->installEventFilter(this);
    combo1_->lineEdit()->installEventFilter(this);
    platform::placeTwips(combo1_, 1320, 1560, 3255, 300);
    connect(combo1_, &QComboBox::activated, this, &Form5::Combo1_Click);

    text2_ = new QLineEdit(this);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setEchoMode(QLineEdit::Password);
    // The property takes a Unicode number; 42 is the asterisk, shown for each character typed.
    text2_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    platform::placeTwips(text2_, 1320, 2160, 3255, 375);

    // At 195 twips wide the control has no room for its own caption. It ends at 2280 + 195 = 2475,
    // just left of label3_ at 2520, which carries the readable text and takes the clicks on it.
    check1_ = new platform::CheckBox(this, QStringLiteral("Check1"), QStringLiteral("记住用户名和密码"));
    platform::placeTwips(check1_, 2280, 2760, 195, 225);

    label3_ = new platform::Label(this, QStringLiteral("Label3"), QStringLiteral("记住用户名和密码"));
    QFont underlined = platform::songTi(12);
    underlined.setUnderline(true);
    label3_->setFont(underlined);
    label3_->setWordWrap(false);
    platform::placeTwips(label3_, 2520, 2760, 2055, 255);
    connect(platform::mouse(label3_), &platform::MouseEvents::Click, this, &Form5::Label3_Click);

    label1_ = new platform::Label(this, QStringLiteral("Label1"), QStringLiteral("   登录"));
    label1_->setFont(platform::songTi(12, true));
    label1_->setWordWrap(false);
    platform::placeTwips(label1_, 3600, 3360, 1335, 375);
    connect(platform::mouse(label1_), &platform::MouseEvents::Click, this, &Form5::Label1_Click);

    image1_ = new platform::Image(this, QStringLiteral("Image1"));
    platform::placeTwips(image1_, 4320, 0, 375, 375);
    connect(platform::mouse(image1_), &platform::MouseEvents::Click, this, &Form5::Image1_Click);
    image2_ = new platform::Image(this, QStringLiteral("Image2"));
    platform::placeTwips(image2_, 4680, 0, 495, 375);
    connect(platform::mouse(image2_), &platform::MouseEvents::Click, this, &Form5::Image2_Click);

    // HoverFeedback
    for (QWidget* control : {static_cast<QWidget*>(image1_), static_cast<QWidget*>(image2_),
                             static_cast<QWidget*>(label3_)})
        connect(platform::mouse(control), &platform::MouseEvents::MouseMove, control,
                [control](const platform::MouseArgs&) { platform::showHandCursor(control); });
    connect(platform::mouse(label1_), &platform::MouseEvents::MouseMove, this, [this](const platform::MouseArgs&) {
        platform::setForeColor(label1_, kRed);
        platform::showHandCursor(label1_);
    });
    // The red set by the handler above has no leave event to undo it; the label turns black again
    // when the pointer next moves over the window itself.
    connect(platform::mouse(this), &platform::MouseEvents::MouseMove, this,
            [this](const platform::MouseArgs&) { platform::setForeColor(label1_, kBlack); });
}

Form5::~Form5() = default;

// Fills the window from three tables through the one data control, switching its source each time,
// so whatever is needed from a table is copied into the controls before the next switch. The
// strike counters start again here, and a second call would append the users to the list again.
void Form5::Form_Load() {
    passwordStrikes_ = 0;
    userStrikes_ = 0;
    rememberToggle_ = 0;
    platform::moveTwips(label1_, platform::leftTwips(label1_), 3420);
    store::writeHeaderGuard(1);

    adodc1_.setConnectionString(store::connectionString());
    adodc1_.setRecordSource("yhb");
    adodc1_.refresh();
    auto& users = adodc1_.recordset();
    QString firstUser;
    for (users.moveFirst(); !users.eof(); users.moveNext()) {
        const QString name = QString::fromStdString(users.text("用户名"));
        // The first name is kept for the case that no login is remembered. With an empty user
        // table it stays empty and so does the name box.
        if (combo1_->count() == 0) firstUser = name;
        combo1_->addItem(name);
    }

    adodc1_.setRecordSource("登陆用户记录表");
    adodc1_.refresh();
    auto& remembered = adodc1_.recordset();
    // A remembered login shows the mask, not the password: the row holds the password in its
    // stored form, which checkPassword compares without any typing. The tick is set as well,
    // because rememberLogin drops the row at the next login if the box is unticked. Setting the
    // edit text from code is no pick, so Combo1_Click does not clear the tick.
    if (remembered.recordCount() > 0) {
        remembered.moveFirst();
        combo1_->setEditText(QString::fromStdString(remembered.text("用户名")));
        text2_->setText(PasswordMask);
        check1_->setValue(1);
    } else {
        combo1_->setEditText(firstUser);
        text2_->clear();
    }

    adodc1_.setRecordSource("登陆皮肤");
    adodc1_.refresh();
    if (adodc1_.recordset().recordCount() > 0) {
        adodc1_.recordset().moveFirst();
        const QPixmap picture = loadExtractedPicture(adodc1_.recordset(), "大小", "皮肤", "dlpf.jpg");
        // Without a row, or with a picture that does not load, the background set by the
        // constructor stays.
        if (!picture.isNull()) platform::setBackgroundPicture(this, picture);
    }
}

void Form5::Label1_Click() {
    const QString name = combo1_->currentText();
    if (name.isEmpty() || text2_->text().isEmpty()) {
        MsgBox(QStringLiteral("用户名和登录密码不能为空！"), 48, QStringLiteral("登录提醒"));
        return;
    }
    // Stays false when logIn tells the user of a bad name or password, or fails before its end.
    // The main window therefore opens only after both login writes are committed.
    bool good = false;
    if (!runOrShowFailure(QStringLiteral("登录"), [&] { good = logIn(name); }) || !good) return;
    openMainWindow();
}

// Leaves adodc1_ on the row of this user, which keepHashedForm and the password read after it
// depend on. The name is passed as a parameter, so quotes in it cannot change the query.
bool Form5::logIn(const QString& name) {
    adodc1_.setRecordSource("select * from yhb where 用户名 = ?", {jet::Value(name.toStdString())});
    adodc1_.refresh();
    auto& user = adodc1_.recordset();
    if (user.recordCount() == 0) {
        unknownUser();
        return false;
    }
    user.moveFirst();
    if (checkPassword(user) == Check::Wrong) {
        wrongPassword();
        return false;
    }
    // Both writes of a good login, or neither.
    store::AtomicBatch batch(adodc1_.connectionString());
    // The hash must be written before the login is remembered. The password is then read again
    // from the recordset, so the remembered row gets the same text as the user's row; with the old
    // clear text in it, the next mask login would find the two different and be refused.
    keepHashedForm();
    rememberLogin(adodc1_.recordset().text("用户密码"));
    batch.commit();
    return true;
}

// The new window has no parent, so the unique_ptr is its only owner until the load has returned
// without failure. After release() nothing here deletes it, and closing this window leaves it
// alive.
void Form5::openMainWindow() {
    auto main = std::make_unique<Form2>();
    bool loaded = false;
    // A load that fails part way takes its half-loaded window with it; this window stays for
    // another try.
    if (!runOrShowFailure(QStringLiteral("打开主窗口"), [&] { loaded = main->Form_Load(); })) return;
    mainWindow_ = main.release();
    if (loaded) close();  // else this copy is ending
}

// A mask is compared as stored text against stored text, since a hash cannot be checked without
// the password. If the user's password has been changed and the remembered row has not, the two
// differ and the answer is Wrong. With no remembered row the mask is treated like any other typed
// text. Typed text goes through verifyPassword when the stored value is a hash, and is compared
// directly when it is still clear text.
Form5::Check Form5::checkPassword(store::Recordset& user) {
    const std::string stored = user.text("用户密码");
    if (text2_->text() == PasswordMask) {
        store::DataControl remembered;
        remembered.setConnectionString(store::connectionString());
        remembered.setRecordSource("登陆用户记录表");
        remembered.refresh();
        if (remembered.recordset().recordCount() > 0) {
            remembered.recordset().moveFirst();
            return remembered.recordset().text("密码") == stored ? Check::Good : Check::Wrong;
        }
    }
    const std::string typed = text2_->text().toStdString();
    if (store::isHashedPassword(stored)) return store::verifyPassword(typed, stored) ? Check::Good : Check::Wrong;
    return typed == stored ? Check::Good : Check::Wrong;
}

// A clear-text password of a file written before is replaced by its hash; for a mask login
// the password is the remembered one, which equals the clear text.
void Form5::keepHashedForm() {
    const std::string stored = adodc1_.recordset().text("用户密码");
    if (store::isHashedPassword(stored)) return;
    // An older file's password column may be too narrow for the hash.
    store::fitPasswordColumns(store::connectionString());
    // The same query runs again so that the row is read with the widened column; the recordset and
    // its position are taken afresh before the write.
    adodc1_.refresh();
    auto& user = adodc1_.recordset();
    user.moveFirst();
    user.setValue("用户密码", jet::Value(store::hashPassword(stored)));
    user.update();
}

// Replaces the remembered row: the first one is deleted whatever the box says, and a new one is
// added only when it is ticked. From one row, a ticked login leads to one row and an unticked
// login to none, after which Form_Load offers the first user and an empty password.
void Form5::rememberLogin(const std::string& storedPassword) {
    store::DataControl remembered;
    remembered.setConnectionString(store::connectionString());
    remembered.setRecordSource("登陆用户记录表");
    remembered.refresh();
    auto& rows = remembered.recordset();
    if (rows.recordCount() > 0) {
        rows.moveFirst();
        rows.deleteCurrent();
    }
    if (check1_->value() == 1) {
        rows.addNew();
        rows.setValue("用户名", jet::Value(combo1_->currentText().toStdString()));
        rows.setValue("密码", jet::Value(storedPassword));
        rows.update();
    }
}

// Any answer but OK ends the program at once. Names and passwords have separate counters, so two
// unknown names and two wrong passwords do not end it, but a third of either kind does.
void Form5::unknownUser() {
    if (MsgBox(QStringLiteral("用户名不存在，请重新登陆！"), 65, QStringLiteral("登陆提醒")) != MsgResult::OK) {
        closeAndEnd();
        return;
    }
    combo1_->setEditText(QString());
    if (++userStrikes_ == 3) {
        MsgBox(QStringLiteral("用户名错误三次，请询问管理员！"), 64, QStringLiteral("错误提示"));
        closeAndEnd();
    }
}

void Form5::wrongPassword() {
    if (MsgBox(QStringLiteral("密码错误，请重新输入密码"), 49, QStringLiteral("登陆提醒")) != MsgResult::OK) {
        closeAndEnd();
        return;
    }
    ++passwordStrikes_;
    // Clearing also takes away a mask, so after a refused remembered login the password has to be
    // typed.
    text2_->clear();
    if (passwordStrikes_ == 3) {
        MsgBox(QStringLiteral("登陆密码错误三次，请询问管理员！"), 64, QStringLiteral("错误提示"));
        closeAndEnd();
    }
}

// Returning true swallows the key before the combo box sees it. Return and the keypad's Enter are
// different keys in Qt, so both are tested; other events pass on unchanged.
bool Form5::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == combo1_ || watched == combo1_->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Picking a user drops the wish to remember: unless the box is ticked again, the next good login
// deletes the remembered row and adds none.
void Form5::Combo1_Click() { check1_->setValue(0); }

void Form5::Label3_Click() {
    if (rememberToggle_ == 0) {
        check1_->setValue(1);
        rememberToggle_ = 1;
    } else {
        check1_->setValue(0);
        rememberToggle_ = 0;
    }
}

void Form5::Image1_Click() { showMinimized(); }

void Form5::Image2_Click() {
    QFile::remove(QString::fromStdString(store::applicationPath("dlpf.jpg")));
    closeAndEnd();
}

void Form5::closeAndEnd() {
    close();
    EndProgram();
}

}  // namespace shell
