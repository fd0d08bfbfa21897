#pragma once
// The schedule page (Frame17, 日程提醒): an entry's text, its reminder date, hour, minute and
// music in Frame18 (提醒设置), the buttons 添加新日程, 查看今日日程 and 保存日程和设置, the
// music audition on the player MM1, and the remind-at-login switch Check1. The page also
// handles the settings page's switch Check8 (the same algorithm as Check1) and holds the
// reminder clock.
#include <QString>
#include <cstdint>
#include <memory>

#include "shell/frame_page.h"

class QComboBox;
class QLineEdit;

namespace platform {
class CheckBox;
class CommandButton;
class Frame;
class Label;
class MediaPlayer;
class MultiLineTextBox;
}  // namespace platform

namespace shell {
class Form2;
}

namespace organizer {

class ReminderClock;

class SchedulePage : public shell::FramePage {
public:
    explicit SchedulePage(shell::Form2& form);
    ~SchedulePage() override;

    // Label23_Click after the page switch.
    void open(int16_t code) override;
    void pagesBuilt() override;  // Check8 on the settings page

    void Command26_Click();  // 添加新日程
    void Command27_Click();  // 查看今日日程
    void Command28_Click();  // 保存日程和设置
    void Command29_Click();  // 确定音乐
    void Combo1_Click();     // a music picked from the list
    void Text3_KeyPress(int keyAscii);
    void Text4_Click();
    // Check1_Click and Check8_Click: the box's state after the click decides.
    void remindSwitchClick(platform::CheckBox* box);

    int16_t scheduleSaved() const { return scheduleSaved_; }
    ReminderClock& clock() { return *clock_; }

private:
    void build();
    // The entry check; false (after its message) when content or date is missing or the date
    // is no date.
    bool entryAcceptable();
    // Records the shown entry; false (after the store's message) when it could not be stored.
    bool recordShownEntry(bool withTime);

    shell::Form2& form_;
    platform::Frame* frame17_ = nullptr;
    platform::Label* label3_ = nullptr;
    platform::CheckBox* check1_ = nullptr;
    platform::MultiLineTextBox* text3_ = nullptr;
    platform::CommandButton* command28_ = nullptr;
    platform::MediaPlayer* mm1_ = nullptr;
    QLineEdit* text4_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QComboBox* combo3_ = nullptr;
    QComboBox* combo4_ = nullptr;
    platform::Label* label22_ = nullptr;
    std::unique_ptr<ReminderClock> clock_;

    int scheduleNo_ = 1;
    int16_t scheduleSaved_ = 0;
};

}  // namespace organizer
