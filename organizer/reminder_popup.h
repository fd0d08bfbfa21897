#pragma once
// Form6, the reminder pop-up (今日日程): the due entry's text in Label1, its music looped by
// Timer1 on the main window's player, 知道了 (Command1) and 停止音乐 (Command2). At most one
// is open at a time; it is modeless, owned by no window, and centred on the screen.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace platform {
class Label;
class MediaPlayer;
class Timer;
}  // namespace platform

namespace organizer {

// What the clock hands the pop-up: the matching record's 提醒音乐 and 日程内容.
struct ReminderEntry {
    QString music;
    QString content;
};

class Form6 : public QWidget {
    Q_OBJECT
public:
    // Makes, loads and shows the pop-up with the entry when none is open; an open one keeps
    // its entry and its music. `acknowledged` runs at 知道了, before the pop-up closes.
    static void showWith(const ReminderEntry& entry, platform::MediaPlayer* player,
                         std::function<void()> acknowledged);
    // The pop-up that is open, or null.
    static Form6* current();
    // Closes the open pop-up at once (its unload steps run), when the main window goes.
    static void closeCurrent();

    void Timer1_Timer();
    void Command1_Click();  // 知道了
    void Command2_Click();  // 停止音乐

    platform::Timer* Timer1() const { return timer1_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Form6(const ReminderEntry& entry, platform::MediaPlayer* player, std::function<void()> acknowledged);
    void Form_Load(const ReminderEntry& entry);
    void Form_Unload();

    QPointer<platform::MediaPlayer> player_;
    std::function<void()> acknowledged_;
    platform::Label* label1_;
    platform::Timer* timer1_;
};

}  // namespace organizer
