#pragma once
// The income and expense page (Frame2): the ledger grid ms2 of srb or zcb as an editable grid
// page with the calendar on its date column and the calculator on its amount column, the
// total line Label10, and the two views of this month's statistics over the work table
// sztjlsb that every opening rebuilds.
#include <QString>
#include <cstdint>

#include "shell/editable_grid_page.h"
#include "shell/frame_page.h"

namespace platform {
class CommandButton;
class Frame;
class Label;
class OptionButton;
}  // namespace platform

namespace shell {
class Form2;
}

namespace ledger {

class LedgerPage : public shell::FramePage {
public:
    explicit LedgerPage(shell::Form2& form);

    // Label2_Click after the page switch: code 20 opens the income side, 21 the expense side.
    void open(int16_t code) override;
    void backgroundClick() override;  // the main window's background
    void frameClick() override;       // Frame2_Click

    void Option7_Click();  // 录入数据
    void Option8_Click();  // 本月项目统计
    void Option9_Click();  // 本月人员收支统计
    // The way into the category page: the kind of the side shown.
    void openCategories();

    int16_t ledgerMode() const { return ledgerMode_; }
    float incomeTotal() const { return incomeTotal_; }
    float expenseTotal() const { return expenseTotal_; }
    shell::EditableGridPage& gridPage() { return *page_; }

private:
    bool income() const { return ledgerMode_ == 1; }
    void setEntryControlsEnabled(bool enabled);
    void showOpeningTotal();
    void showStatistics(bool perPerson);

    shell::Form2& form_;
    platform::Frame* frame_;
    shell::EditableGridPage* page_;
    platform::OptionButton* option7_;
    platform::OptionButton* option8_;
    platform::OptionButton* option9_;
    platform::Label* label10_;
    platform::CommandButton* categories_;

    int16_t ledgerMode_ = 0;
    float incomeTotal_ = 0;
    float expenseTotal_ = 0;
};

}  // namespace ledger
