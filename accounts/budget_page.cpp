/*
 * Sets up an editable grid over one budget table and reloads it each time the page is opened. The
 * layout, table and dialog choices are handed over once, in the constructor; after that the page
 * only forwards opening and clicks to the grid page. It keeps no state besides that pointer.
 */
#include "accounts/budget_page.h"

#include "dialogs/grid_column_dialogs.h"
#include "dialogs/input_dialogs.h"
#include "shell/main_window.h"

namespace accounts {

namespace {

constexpr int kDateCol = 1;
constexpr int kAmountCol = 3;

shell::GridPageParams budgetParams() {
    shell::GridPageParams p;
    p.grid = QStringLiteral("ms6");
    p.editor = QStringLiteral("tx6");
    p.gridRect = {120, 840, 11415, 4815};
    p.addButton = {QStringLiteral("Command16"), {240, 360, 975, 255}};
    p.deleteButton = {QStringLiteral("Command17"), {1680, 360, 975, 255}};
    p.saveButton = {QStringLiteral("Command18"), {3120, 360, 975, 255}};
    p.loadSource = "ysb";
    p.cols = 5;
    // Four quarters fill the whole width with columns 1 to 4; column 0 is counted in cols but has
    // no share or header here.
    p.widths = {{.share = 0.25}, {.share = 0.25}, {.share = 0.25}, {.share = 0.25}};
    // The date column's header is 预算日期, its field 预算时间.
    p.headers = {QStringLiteral("预算日期"), QStringLiteral("预算项目"), QStringLiteral("预算金额"), QStringLiteral("备注")};
    p.addTestRow = shell::GridPageParams::AddTestRow::Last;
    p.addTestFrom = 1;
    p.addTestTo = 4;
    p.addWritesEditorFirst = true;
    p.ownTable = "ysb";
    // Reaches the amount, column 3, and leaves out the remark in column 4.
    p.requiredThrough = 3;
    p.dialogs = dialogs::gridColumnDialogs({{kDateCol, 7}}, {{kAmountCol, 4}});
    return p;
}

}  // namespace

BudgetPage::BudgetPage(shell::Form2& form)
    : page_(new shell::EditableGridPage(form.frame(QStringLiteral("Frame8")), form.Adodc1(), budgetParams())) {
    // Enter opens no calendar; arriving on the amount, the calculator (which disables the editor).
    page_->editor().setEnterHooks([](int col) {
        // The 4 matches the calculator entry for this column in budgetParams.
        if (col == kAmountCol) dialogs::openCalculator(4);
    });
}

void BudgetPage::open(int16_t) { page_->LoadGridFromRecordset(); }

void BudgetPage::backgroundClick() { page_->backgroundClick(false); }

void BudgetPage::frameClick() { page_->frameClick(); }

}  // namespace accounts
