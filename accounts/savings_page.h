#pragma once
// The savings accounts page (frame9): one row per account of zhb in the grid ms7 as an editable
// grid page. Walking a row's amounts with Enter keeps its balance 余额 up to date.
#include <cstdint>

#include "shell/editable_grid_page.h"
#include "shell/frame_page.h"

namespace shell {
class Form2;
}

namespace accounts {

class SavingsPage : public shell::FramePage {
public:
    explicit SavingsPage(shell::Form2& form);

    // Label6_Click after the page switch.
    void open(int16_t code) override;
    void backgroundClick() override;
    void frameClick() override;  // frame9_Click

    shell::EditableGridPage& gridPage() { return *page_; }

private:
    // The balance step of leaving column col-1 by Enter for column col of `row`.
    void balanceStep(int row, int col);

    shell::Form2& form_;
    shell::EditableGridPage* page_;
};

}  // namespace accounts
