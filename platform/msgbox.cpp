#include "platform/msgbox.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>

namespace platform {

namespace {

ScopedMsgResponder* currentResponder = nullptr;

int buttonsOf(int style) { return style & 0x0F; }
// Style 65 splits into buttons 1 (OKCancel) and icon 64 (Information). Exclamation, 48, contains
// the bits of 16 and 32, so icons are compared as whole values, not tested bit by bit.
int iconOf(int style) { return style & 0x70; }

QMessageBox::Icon qtIcon(int style) {
    switch (iconOf(style)) {
    case MsgStyle::Critical: return QMessageBox::Critical;
    case MsgStyle::Question: return QMessageBox::Question;
    case MsgStyle::Exclamation: return QMessageBox::Warning;
    case MsgStyle::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct ButtonSpec {
    MsgResult result;
    const char* label;
    QMessageBox::ButtonRole role;
};

std::vector<ButtonSpec> buttonsFor(int style) {
    switch (buttonsOf(style)) {
    case MsgStyle::OKCancel:
        return {{MsgResult::OK, "确定", QMessageBox::AcceptRole},
                {MsgResult::Cancel, "取消", QMessageBox::RejectRole}};
    case MsgStyle::YesNo:
        return {{MsgResult::Yes, "是", QMessageBox::YesRole},
                {MsgResult::No, "否", QMessageBox::NoRole}};
    default:
        return {{MsgResult::OK, "确定", QMessageBox::AcceptRole}};
    }
}

// The window a box opens over: the active one, or, right after another box closed and before
// the window manager gave the activation back, the window that box opened over.
QWidget* ownerWindow() {
    static QPointer<QWidget> previous;
    QWidget* active = QApplication::activeWindow();
    if (!active && previous && previous->isVisible()) active = previous;
    previous = active;
    return active;
}

// Window managers put an icon and up to three buttons beside a box's title, more room than Qt
// leaves for them: a short box showed its title cut to "…". The title's text is sized as
// title bars draw it, bold; one more bar height stands for the paddings.
void leaveRoomForTitle(QMessageBox& dialog) {
    QFont titleFont = dialog.font();
    titleFont.setBold(true);
    const int barHeight = dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dialog);
    const int width = QFontMetrics(titleFont).horizontalAdvance(dialog.windowTitle()) + 5 * barHeight;
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

MsgResult showOnScreen(const MsgRecord& box) {
    QMessageBox dialog(qtIcon(box.style), box.title, QString(box.text).replace("\r\n", "\n"),
                       QMessageBox::NoButton, ownerWindow());
    const auto specs = buttonsFor(box.style);
    std::vector<QPushButton*> buttons;
    for (const auto& spec : specs)
        buttons.push_back(dialog.addButton(QString::fromUtf8(spec.label), spec.role));
    dialog.setDefaultButton(buttons.front());
    dialog.setEscapeButton(buttons.back());
    leaveRoomForTitle(dialog);
    dialog.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (dialog.clickedButton() == buttons[i]) return specs[i].result;
    return specs.back().result;
}

}  // namespace

QString appTitle() { return QStringLiteral("晴禾理财小助手"); }

MsgResult MsgBox(const QString& text, int style, const QString& title) {
    const MsgRecord box{text, style, title.isEmpty() ? appTitle() : title};
    if (currentResponder) return currentResponder->respond(box);
    return showOnScreen(box);
}

// Responders form a stack through previous_, so they must be destroyed in the reverse order of
// their creation.
ScopedMsgResponder::ScopedMsgResponder() : previous_(currentResponder) { currentResponder = this; }

ScopedMsgResponder::ScopedMsgResponder(std::vector<MsgResult> answers) : ScopedMsgResponder() {
    answers_.assign(answers.begin(), answers.end());
}

ScopedMsgResponder::~ScopedMsgResponder() { currentResponder = previous_; }

MsgResult ScopedMsgResponder::respond(const MsgRecord& box) {
    boxes_.push_back(box);
    // The hook runs before the script is read, so an answer it adds can still serve this very box.
    if (hook_) hook_(box);
    if (answers_.empty()) return buttonsFor(box.style).front().result;
    const MsgResult next = answers_.front();
    answers_.pop_front();
    return next;
}

}  // namespace platform
