#pragma once
// The diary page (Frame10): an entry's date and title in the grid ms8 (one record of rjb) and
// its body in tx8 (a file of its own in mydiary). Write mode (写日记) edits one entry and saves
// it with 保存日志; find mode (查找日记) lists every entry and shows the body of a title clicked.
// The page also handles the settings page's diary wipe (格式化日志).
#include <QString>
#include <cstdint>

#include "shell/editable_grid_page.h"
#include "shell/frame_page.h"

class QPlainTextEdit;

namespace platform {
class CommandButton;
class Frame;
class OptionButton;
}  // namespace platform

namespace shell {
class Form2;
}

namespace organizer {

class DiaryPage : public shell::FramePage {
public:
    explicit DiaryPage(shell::Form2& form);

    // Label8_Click after the page switch.
    void open(int16_t code) override;
    void frameClick() override;  // Frame10_Click
    void pagesBuilt() override;

    void Option6_Click();  // 写日记
    void Option5_Click();  // 查找日记
    void ms8_Click();
    void tx8_Click();
    void Command22_Click();  // 添加
    void Command23_Click();  // 删除
    void Command24_Click();  // 保存日志

    int16_t diaryMode() const { return diaryMode_; }

private:
    void emptyEntry();
    void setButtonsEnabled(bool enabled);
    bool diaryHasRecords();
    void showBody(const QString& title);
    // 保存日志 once the entry's cells have passed their checks: the file, then the record.
    void saveEntry(const QString& title);

    shell::Form2& form_;
    platform::Frame* frame_;
    shell::EditableGridPage* page_;
    platform::OptionButton* option5_;
    platform::OptionButton* option6_;
    platform::CommandButton* command22_;
    platform::CommandButton* command23_;
    platform::CommandButton* command24_;
    QPlainTextEdit* tx8_;

    int16_t diaryMode_ = 0;  // 0 write mode, 1 find mode
};

}  // namespace organizer
