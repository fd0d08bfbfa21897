#pragma once
// The settings page (Frame16): the boxes 文件设置 (Frame19: diary wipe, bulk delete,
// initialise, backup, restore) and 系统设置 (Frame20: tray, remind at login, skin). The page
// handles the tray option, the skin choice, initialising, and opens the bulk-delete dialog
// and the backup and restore window; the diary wipe and the remind-at-login switch belong to
// the diary and schedule pages, which find their boxes here by name.
#include <QPointer>
#include <cstdint>

#include "platform/controls.h"
#include "shell/frame_page.h"
#include "store/jet/value.h"

class QComboBox;

namespace shell {

class Form2;

class SettingsPage : public FramePage {
public:
    explicit SettingsPage(Form2& form);
    ~SettingsPage() override;

    // Label7_Click after the page switch.
    void open(int16_t code) override;

    void Check7_Click();
    void Check10_Click();
    void Combo2_Click();
    void Command30_Click();
    void Check4_Click();
    void Check3_Click();
    void Option14_Click();
    void Option16_Click();

    // The skin last picked in the list; empty until the first pick.
    const jet::Bytes& SkinBytes() const { return skinBytes_; }
    float SkinSize() const { return skinSize_; }

private:
    void buildFileBox(QWidget* frame16);
    void buildSystemBox(QWidget* frame16);
    platform::CheckBox* check(QWidget* box, const char* name, const char* caption, int left, int top, int width,
                              int height);

    Form2& form_;
    platform::CheckBox* check3_ = nullptr;
    platform::CheckBox* check4_ = nullptr;
    platform::CheckBox* check7_ = nullptr;
    platform::CheckBox* check10_ = nullptr;
    QComboBox* combo2_ = nullptr;
    platform::CommandButton* command30_ = nullptr;

    jet::Bytes skinBytes_;
    float skinSize_ = 0;
};

}  // namespace shell
