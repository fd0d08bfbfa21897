#pragma once
// The borrow/lend page (Frame6): money borrowed (jrb) or lent (jcb), chosen by Option1 借入表 and
// Option2 借出表, in the grid ms1 as an editable grid page, with the totals line Label11. The
// balance column 余额 is worked out from the row whenever one of its amounts is written.
#include <cstdint>

#include "shell/editable_grid_page.h"
#include "shell/frame_page.h"

namespace platform {
class Frame;
class Label;
class OptionButton;
}  // namespace platform

namespace shell {
class Form2;
}

namespace accounts {

class BorrowLendPage : public shell::FramePage {
public:
    explicit BorrowLendPage(shell::Form2& form);

    // Label1_Click after the page switch: the lent table.
    void open(int16_t code) override;
    void Image1_Click();  // the application icon: the page on the borrowed table
    void Option1_Click();  // 借入表: the borrowed table's load
    void Option2_Click();  // 借出表: the lent table's load
    void backgroundClick() override;
    void frameClick() override;  // Frame6_Click

    bool borrowed() const;
    shell::EditableGridPage& gridPage() { return *page_; }

private:
    void loadTable(bool borrowedTable);
    void showTotals(bool borrowedTable);
    void amountWritten(int row, int col);

    shell::Form2& form_;
    platform::Frame* frame_;
    shell::EditableGridPage* page_;
    platform::OptionButton* option1_;
    platform::OptionButton* option2_;
    platform::Label* label11_;
};

}  // namespace accounts
