/*
 * Builds the calculator window and passes key presses to the engine, which holds the whole
 * calculation; the form shows the engine's text and gives the warning. A press goes from a
 * button's clicked signal to a Command handler, on to the engine, then to afterKey. Only "=" sends
 * a number out, through numberConfirmed. Closing emits unloading first, then the window deletes
 * itself.
 */
#include "dialogs/calculator_form.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPainter>

#include "dialogs/number_text.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/tool_window.h"
#include "platform/twips.h"

namespace dialogs {
namespace {

const QColor kKeyAtRest(255, 255, 255);
// Also the form's own background, so a hovered key blends into it.
const QColor kKeyHovered(224, 224, 224);

// A small calculator face, so the window does not carry the application's icon.
QIcon calculatorIcon() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(70, 80, 95), 1.5));
    painter.setBrush(QColor(224, 224, 224));
    painter.drawRoundedRect(QRectF(4.5, 1.5, 23, 29), 3, 3);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRect(QRectF(8, 5, 16, 6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 80, 95));
    // Keys of 4 by 3 in steps of 6 and 5: the last column spans x 20 to 24 and so ends flush with
    // the display drawn above.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) painter.drawRect(QRectF(8 + 6 * column, 14 + 5 * row, 4, 3));
    return QIcon(picture);
}

const std::array<const char*, 6> kOperatorCaptions = {"+", "-", "*", "/", "x^y", "sqrt"};

}  // namespace

Form9::Form9()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form9"));
    platform::markAsToolWindow(this);
    // The form has no parent, so this is what frees it after an accepted close; whoever holds a
    // pointer must drop it on unloading.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("数值输入-计算器"));
    setWindowIcon(calculatorIcon());
    setFixedSize(platform::twipsToPixels(3735, 3090));
    platform::setBackColor(this, kKeyHovered);

    display_ = new QLineEdit(this);
    display_->setObjectName(QStringLiteral("Text1"));
    platform::placeTwips(display_, 240, 240, 3255, 375);

    const std::array<int, 3> columns = {240, 960, 1680};
    // Digits fill rows of three from the top: 5 lands in column (5 - 1) % 3 = 1, left 960, and row
    // 4 / 3 = 1, top 840 + 600 = 1440. The keys placed at 2640 form the fourth row, 840 + 600 * 3.
    for (int digit = 1; digit <= 9; ++digit) {
        auto* key = addKey(QStringLiteral("Command1(%1)").arg(digit), QString::number(digit),
                           columns[(digit - 1) % 3], 840 + 600 * ((digit - 1) / 3), 495);
        connect(key, &QPushButton::clicked, this, [this, digit] { Command1_Click(digit); });
    }
    auto* zero = addKey(QStringLiteral("Command1(0)"), QStringLiteral("0"), 240, 2640, 495);
    connect(zero, &QPushButton::clicked, this, [this] { Command1_Click(0); });
    auto* point = addKey(QStringLiteral("Command1(10)"), QStringLiteral("."), 960, 2640, 495);
    connect(point, &QPushButton::clicked, this, [this] { Command1_Click(10); });

    for (int i = 0; i < 4; ++i) {
        auto* key = addKey(QStringLiteral("Command2(%1)").arg(i), QString::fromLatin1(kOperatorCaptions[i]),
                           2400, 840 + 600 * i, 375);
        connect(key, &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    }
    auto* power = addKey(QStringLiteral("Command2(4)"), QStringLiteral("x^y"), 3000, 840, 495);
    connect(power, &QPushButton::clicked, this, [this] { Command2_Click(4); });
    auto* root = addKey(QStringLiteral("Command2(5)"), QStringLiteral("sqrt"), 3000, 1560, 495);
    connect(root, &QPushButton::clicked, this, [this] { Command2_Click(5); });

    auto* equals = addKey(QStringLiteral("Command3"), QStringLiteral("="), 1680, 2640, 495);
    connect(equals, &QPushButton::clicked, this, &Form9::Command3_Click);
    auto* clear = addKey(QStringLiteral("Command4"), QStringLiteral("清零"), 3000, 2640, 495);
    connect(clear, &QPushButton::clicked, this, &Form9::Command4_Click);

    // Mouse moves over the bare form end a hover; moves over a key begin it, in addKey.
    connect(platform::mouse(this), &platform::MouseEvents::MouseMove, this, &Form9::resetHover);
    display_->setText(engine_.display());
}

platform::CommandButton* Form9::addKey(const QString& name, const QString& caption, int left, int top, int width) {
    auto* key = new platform::CommandButton(this, name, caption);
    platform::placeTwips(key, left, top, width, 375);
    connect(platform::mouse(key), &platform::MouseEvents::MouseMove, key, [key] {
        key->setBackColor(kKeyHovered);
        platform::showHandCursor(key);
    });
    keys_.append(key);
    return key;
}

void Form9::resetHover() {
    for (platform::CommandButton* key : keys_)
        if (key->backColor() == kKeyHovered) key->setBackColor(kKeyAtRest);
}

void Form9::Command1_Click(int index) {
    engine_.digitKey(index);
    afterKey(KeyOutcome::Shown);
}

// Keys count from 0 but CalcOp's operations from 1: key 3, "/", becomes CalcOp(4), Divide. The key
// order must therefore match the enum.
void Form9::Command2_Click(int index) { afterKey(engine_.operatorKey(CalcOp(index + 1))); }

// "=" is the confirming action: whatever number it leaves on the display goes to the field.
void Form9::Command3_Click() {
    // Ignored passes the check below as well, so a second "=" with nothing pending can hand over
    // the number still shown. After DivisionByZero or Failed nothing is sent. The number is taken
    // from the engine, not from the edit field.
    const KeyOutcome outcome = engine_.equalsKey();
    afterKey(outcome);
    if (outcome != KeyOutcome::Shown && outcome != KeyOutcome::Ignored) return;
    if (const auto number = numberTextToDeliver(engine_.display())) emit numberConfirmed(*number);
}

void Form9::Command4_Click() {
    engine_.clear();
    afterKey(KeyOutcome::Shown);
}

// Failed needs no box, because the engine's display already holds the reason. The field is
// refreshed for every outcome, after the warning if there is one.
void Form9::afterKey(KeyOutcome outcome) {
    if (outcome == KeyOutcome::DivisionByZero)
        platform::MsgBox(QStringLiteral("被除数不能等于零!"), platform::MsgStyle::Information, QStringLiteral("温馨提示"));
    display_->setText(engine_.display());
}

void Form9::closeEvent(QCloseEvent* event) {
    emit unloading();
    event->accept();
}

}  // namespace dialogs
