// Message boxes: the scripted responder, titles, default answers; and the real box's buttons.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/msgbox.h"

using platform::MsgBox;
using platform::MsgResult;
using platform::ScopedMsgResponder;

// Tests MsgBox in two ways. While a ScopedMsgResponder lives, calls are recorded and answered from
// its script, and a used-up script falls back to the first button of the style. Without one a real
// QMessageBox opens and blocks, so the last test queues a timer that reads and presses it. A style
// adds a button set to an icon: 49 is 1 for 确定 and 取消 plus 48 for the warning icon.
TEST(MsgBox, ResponderRecordsEveryBoxAndAnswersFromItsScript) {
    ScopedMsgResponder responder({MsgResult::Cancel, MsgResult::No});
    EXPECT_EQ(MsgBox("密码错误，请重新输入密码", 49, "登陆提醒"), MsgResult::Cancel);
    EXPECT_EQ(MsgBox("是否需要删除?", 36, "温馨提示"), MsgResult::No);
    // Script used up: the first button of the box answers.
    EXPECT_EQ(MsgBox("是否需要删除?", 65, "温馨提示"), MsgResult::OK);
    EXPECT_EQ(MsgBox("初始化?", 36, "提示"), MsgResult::Yes);
    ASSERT_EQ(responder.count(), 4);
    EXPECT_EQ(responder.boxes()[0].title, "登陆提醒");
    EXPECT_EQ(responder.boxes()[0].text, "密码错误，请重新输入密码");
    EXPECT_EQ(responder.boxes()[0].style, 49);
}

TEST(MsgBox, UntitledBoxShowsTheApplicationTitle) {
    ScopedMsgResponder responder;
    MsgBox("备份完成。");
    EXPECT_EQ(responder.last().title, "晴禾理财小助手");
    EXPECT_EQ(responder.last().style, 0);
}

// The inner responder's end hands answering back to the outer one, whose count of 1 shows that the
// inner box was not recorded there as well.
TEST(MsgBox, NestedRespondersAnswerNewestFirstAndRestoreTheOuter) {
    ScopedMsgResponder outer({MsgResult::Cancel});
    {
        ScopedMsgResponder inner({MsgResult::Yes});
        EXPECT_EQ(MsgBox("a", 36), MsgResult::Yes);
        EXPECT_EQ(inner.count(), 1);
    }
    EXPECT_EQ(MsgBox("b", 1), MsgResult::Cancel);
    EXPECT_EQ(outer.count(), 1);
}

// The box on screen: its buttons and icon by style, pressed from a timer.
struct StyleCase {
    int style;
    QStringList labels;
    QMessageBox::Icon icon;
    int press;  // index of the button pressed
    MsgResult expected;
};

TEST(MsgBox, ScreenBoxShowsTheStyleButtonsAndReturnsThePressedOne) {
    const std::vector<StyleCase> cases = {
        {0, {"确定"}, QMessageBox::NoIcon, 0, MsgResult::OK},
        {1, {"确定", "取消"}, QMessageBox::NoIcon, 1, MsgResult::Cancel},
        {36, {"是", "否"}, QMessageBox::Question, 0, MsgResult::Yes},
        {36, {"是", "否"}, QMessageBox::Question, 1, MsgResult::No},
        {48, {"确定"}, QMessageBox::Warning, 0, MsgResult::OK},
        {49, {"确定", "取消"}, QMessageBox::Warning, 1, MsgResult::Cancel},
        {64, {"确定"}, QMessageBox::Information, 0, MsgResult::OK},
        {65, {"确定", "取消"}, QMessageBox::Information, 0, MsgResult::OK},
    };
    for (const auto& c : cases) {
        QStringList seenLabels;
        QString seenTitle;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        // MsgBox blocks until a button is pressed, so the inspection has to be queued before the
        // call; it fires from the box's own event loop. The locals captured by reference are still
        // alive then, because that call returns before they go.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seenTitle = box->windowTitle();
            seenIcon = box->icon();
            const auto buttons = box->buttons();
            // Buttons in the order they were added (the layout may reorder them on screen).
            QList<QAbstractButton*> ordered;
            // Walking the labels in a fixed order makes press independent of the order buttons()
            // returns. For style 49 the list becomes 确定, 取消, and press 1 clicks 取消.
            for (const char* label : {"确定", "是", "取消", "否"})
                for (auto* b : buttons)
                    if (b->text() == QString::fromUtf8(label)) ordered.push_back(b);
            for (auto* b : ordered) seenLabels << b->text();
            ordered[c.press]->click();
        });
        EXPECT_EQ(MsgBox("text", c.style), c.expected) << "style " << c.style;
        EXPECT_EQ(seenLabels, c.labels) << "style " << c.style;
        EXPECT_EQ(seenIcon, c.icon) << "style " << c.style;
        EXPECT_EQ(seenTitle, "晴禾理财小助手");
    }
}

// A window manager puts an icon and up to three buttons beside a box's title; a short box
// still shows its whole title ("保存提示" over "保存成功", the application's title over
// "格式化完成！") rather than "…".
TEST(MsgBox, AShortBoxLeavesRoomForItsWholeTitle) {
    const std::pair<QString, QString> boxes[] = {{"保存成功", "保存提示"}, {"格式化完成！", ""}, {"ok", "温馨提示"}};
    for (const auto& [text, title] : boxes) {
        int width = 0, needed = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QFont titleFont = box->font();
            titleFont.setBold(true);
            const int barHeight = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
            needed = QFontMetrics(titleFont).horizontalAdvance(box->windowTitle()) + 4 * barHeight;
            width = box->width();
            box->buttons().front()->click();
        });
        MsgBox(text, 64, title);
        EXPECT_GE(width, needed) << text.toStdString();
    }
}
