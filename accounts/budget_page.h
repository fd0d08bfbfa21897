#pragma once
// The budget page (Frame8): the expense budgets of ysb in the grid ms6 as an editable grid
// page, the date from the calendar and the amount from the calculator.
#include <cstdint>

#include "shell/editable_grid_page.h"
#include "shell/frame_page.h"

namespace shell {
class Form2;
}

namespace accounts {

class BudgetPage : public shell::FramePage {
public:
    explicit BudgetPage(shell::Form2& form);

    // Label5_Click after the page switch.
    void open(int16_t code) override;
    void backgroundClick() override;
    void frameClick() override;  // Frame8_Click

    shell::EditableGridPage& gridPage() { return *page_; }

private:
    shell::EditableGridPage* page_;
};

}  // namespace accounts
