/*
 * Shows the savings accounts in an editable grid and keeps a running balance while the user walks
 * along a row with Enter. Each move calls balanceStep, which settles the column just left by
 * changing the balance cell. That cell is itself the running total, so the result depends on
 * walking the amounts in order from the starting amount, which resets it.
 */
#include "accounts/savings_page.h"

#include "accounts/balance_numbers.h"
#include "dialogs/grid_column_dialogs.h"
#include "dialogs/input_dialogs.h"
#include "platform/controls.h"
#include "platform/flexgrid.h"
#include "shell/main_window.h"

namespace accounts {

namespace {

constexpr int kStartCol = 2;  // 起始金额
constexpr int kLastAmountCol = 8;
constexpr int kBalanceCol = 9;

shell::GridPageParams savingsParams() {
    shell::GridPageParams p;
    p.grid = QStringLiteral("ms7");
    p.editor = QStringLiteral("tx7");
    p.gridRect = {120, 840, 11415, 4815};
    p.addButton = {QStringLiteral("Command19"), {120, 360, 975, 255}};
    p.deleteButton = {QStringLiteral("Command20"), {1440, 360, 975, 255}};
    p.saveButton = {QStringLiteral("Command21"), {2760, 360, 975, 255}};
    p.loadSource = "zhb";
    p.cols = 11;
    // The shares add up to about 0.99 (1/8 + 8/13 + 4/16), so the columns stay just within the
    // full width.
    const shell::GridColumnWidth amount{.share = 1.0 / 13};
    p.widths = {{.share = 1.0 / 8}, amount, amount, amount, amount, amount, amount, amount, amount, {.share = 4.0 / 16}};
    p.headers = {QStringLiteral("账户名称"), QStringLiteral("起始金额"), QStringLiteral("收入"), QStringLiteral("支出"),
                 QStringLiteral("借入"),     QStringLiteral("借出"),     QStringLiteral("转入"), QStringLiteral("转出"),
                 QStringLiteral("余额"),     QStringLiteral("备注信息")};
    p.addTestRow = shell::GridPageParams::AddTestRow::Current;
    p.addTestFrom = 1;
    p.addTestTo = 10;
    p.addWritesEditorFirst = true;
    p.ownTable = "zhb";
    p.requiredThrough = 9;
    std::map<int, int> calculator;
    // Columns 2 to 8 all take the calculator; the balance in column 9 is left out because
    // balanceStep fills it.
    for (int col = kStartCol; col <= kLastAmountCol; ++col) calculator[col] = 3;
    p.dialogs = dialogs::gridColumnDialogs({}, calculator);
    return p;
}

}  // namespace

SavingsPage::SavingsPage(shell::Form2& form)
    : form_(form), page_(new shell::EditableGridPage(form.frame(QStringLiteral("frame9")), form.Adodc1(), savingsParams())) {
    shell::FloatingCellEditor& editor = page_->editor();
    editor.setLockedColumns({kBalanceCol});
    editor.setEnabledByTextChange(true);
    editor.setEnterMoved([this](int row, int col) { balanceStep(row, col); });
    editor.setEnterHooks([](int col) {
        if (col == kStartCol) dialogs::openCalculator(3);
    });
}

void SavingsPage::open(int16_t) {
    // The category page's sub-category side waits for a major to be chosen again.
    if (platform::Frame* categories = form_.frame(QStringLiteral("Frame3")))
        for (const char* name : {"ms4", "Command10", "Command11", "Command12"})
            if (auto* control = categories->findChild<QWidget*>(QString::fromLatin1(name))) control->setEnabled(false);
    page_->LoadGridFromRecordset();
}

// Leaving 起始金额 starts the balance from its text; leaving 收入, 借入 or 转入 adds the
// amount, leaving 支出, 借出 or 转出 subtracts it.
void SavingsPage::balanceStep(int row, int col) {
    // The editor has already moved on to col, so arriving on column 3 settles column 2 and
    // arriving on column 9 settles column 8. Other arrivals change nothing.
    const int left = col - 1;
    if (left < kStartCol || left > kLastAmountCol) return;
    platform::FlexGrid* grid = page_->grid();
    if (left == kStartCol) {
        // Copied as text, without passing through numberText, so the balance starts out exactly as
        // the cell was typed.
        grid->setTextMatrix(row, kBalanceCol, grid->textMatrix(row, kStartCol));
        return;
    }
    const double amount = cellNumber(grid->textMatrix(row, left));
    const double balance = cellNumber(grid->textMatrix(row, kBalanceCol));
    const bool adds = left % 2 == 1;  // columns 3, 5 and 7
    // From a start of "1000", leaving 收入 with "500" writes " 1500", and leaving 支出 with "200" then
    // writes " 1300". An empty amount counts as 0, and a result that is not finite leaves the
    // balance as it was.
    if (auto text = numberText(adds ? balance + amount : balance - amount)) grid->setTextMatrix(row, kBalanceCol, *text);
}

void SavingsPage::backgroundClick() { page_->backgroundClick(false); }

void SavingsPage::frameClick() { page_->frameClick(); }

}  // namespace accounts
