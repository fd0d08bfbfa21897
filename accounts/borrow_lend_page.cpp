/*
 * Shows one of two loan tables in a single editable grid, with a totals line below it and a
 * balance worked out per row. The icon, the page's opening and both option buttons all end in
 * loadTable, which repoints the grid page's parameters, loads the grid and, if that succeeds, lets
 * showTotals query the sums. Loading and totals share the form's data control, so showTotals
 * points it back at the page's table after reading. Cell edits take another path: the editor's
 * cellWritten signal reaches amountWritten, which rewrites the balance cell.
 */
#include "accounts/borrow_lend_page.h"

#include <QSignalBlocker>

#include "accounts/balance_numbers.h"
#include "dialogs/grid_column_dialogs.h"
#include "dialogs/input_dialogs.h"
#include "platform/controls.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"
#include "shell/main_window.h"
#include "shell/money_text.h"
#include "shell/store_failure.h"
#include "store/convert.h"
#include "store/data_control.h"
#include "store/paths.h"

namespace accounts {

namespace {

// Grid columns count from 0 and the headers begin at column 1, so 日期, the second header, is column
// 2 and 余额, the fifth, is column 5.
constexpr int kDateCol = 2;
constexpr int kAmountCol = 3;
constexpr int kRepaidCol = 4;
constexpr int kBalanceCol = 5;
constexpr int kRemarkCol = 8;
constexpr int kRemarkWidth = 2800;
constexpr int kRemarkWidthFromIcon = 3200;

constexpr platform::TwipsRect kFrameRect{120, 1680, 11655, 6255};
// The grid keeps its design height until the navigation label has opened the page.
constexpr platform::TwipsRect kDesignGridRect{120, 840, 11415, 5055};
// Ends at 5655 twips (840 + 4815), 240 above the bottom of the design rectangle.
constexpr platform::TwipsRect kGridRect{120, 840, 11415, 4815};

QStringList headers(bool borrowedTable) {
    return {QStringLiteral("账户"), QStringLiteral("日期"),
            borrowedTable ? QStringLiteral("借入金额") : QStringLiteral("借出金额"), QStringLiteral("已还金额"),
            QStringLiteral("余额"), QStringLiteral("借出人"), QStringLiteral("借给人"), QStringLiteral("备注")};
}

shell::GridPageParams borrowLendParams() {
    shell::GridPageParams p;
    p.grid = QStringLiteral("ms1");
    p.editor = QStringLiteral("tx1");
    p.gridRect = kDesignGridRect;
    p.addButton = {QStringLiteral("Command1"), {120, 360, 975, 255}};
    p.deleteButton = {QStringLiteral("Command2"), {1440, 360, 975, 255}};
    p.saveButton = {QStringLiteral("Command3"), {2760, 360, 975, 255}};
    // The source, own table and headers given here are starting values; loadTable replaces all
    // three before it loads.
    p.loadSource = "jcb";
    p.cols = 9;
    p.widths = {{1150}, {1150}, {1150}, {1150}, {1150}, {1150}, {1150}, {kRemarkWidth}};
    p.headers = headers(false);
    p.addTestRow = shell::GridPageParams::AddTestRow::Last;
    p.addTestFrom = 1;
    p.addTestTo = 8;
    p.ownTable = "jcb";
    p.requiredThrough = 7;
    p.dialogs = dialogs::gridColumnDialogs({{kDateCol, 4}}, {{kAmountCol, 2}, {kRepaidCol, 2}});
    return p;
}

}  // namespace

// Members are initialised in declaration order, and page_ needs frame_ set before it.
BorrowLendPage::BorrowLendPage(shell::Form2& form)
    : form_(form),
      frame_(form.frame(QStringLiteral("Frame6"))),
      page_(new shell::EditableGridPage(frame_, form.Adodc1(), borrowLendParams())) {
    option2_ = new platform::OptionButton(frame_, QStringLiteral("Option2"), QStringLiteral("借出表"));
    platform::placeTwips(option2_, 6960, 240, 855, 375);
    option1_ = new platform::OptionButton(frame_, QStringLiteral("Option1"), QStringLiteral("借入表"));
    platform::placeTwips(option1_, 8640, 240, 855, 375);
    QObject::connect(option1_, &platform::OptionButton::Click, frame_, [this] { Option1_Click(); });
    QObject::connect(option2_, &platform::OptionButton::Click, frame_, [this] { Option2_Click(); });

    // Below the grid, inside the part of the frame that shows (the grid ends at 5895 when
    // the page was opened from the icon).
    label11_ = new platform::Label(frame_, QStringLiteral("Label11"));
    label11_->setWordWrap(false);
    platform::placeTwips(label11_, 120, 5910, 11415, 300);

    shell::FloatingCellEditor& editor = page_->editor();
    // The balance is derived from the amount and repaid columns, and amountWritten would replace
    // anything typed there.
    editor.setLockedColumns({kBalanceCol});
    editor.setEnabledByTextChange(true);
    editor.setEnterHooks([](int col) {
        if (col == kDateCol) dialogs::openCalendar(4);
    });
    // False for the date column alone, where the hook above has just opened the calendar.
    editor.setFocusAfterEnter([](int col) { return col != kDateCol; });
    QObject::connect(&editor, &shell::FloatingCellEditor::cellWritten, frame_,
                     [this](int row, int col) { amountWritten(row, col); });

    form.setImage1Click([this] { Image1_Click(); });
}

bool BorrowLendPage::borrowed() const { return option1_->value(); }

void BorrowLendPage::open(int16_t) {
    {
        // With the button's signals blocked, setting it cannot reach Option2_Click and load the
        // table once more besides the explicit load below.
        const QSignalBlocker quiet(option2_);
        option2_->setValue(true);
    }
    loadTable(false);
    // Nothing sets the rectangle back, so after the first opening every later load, from the icon
    // too, carries the shorter one.
    page_->params().gridRect = kGridRect;
    platform::placeTwips(page_->grid(), kGridRect);
}

void BorrowLendPage::Image1_Click() {
    form_.ShowPage(1);
    {
        const QSignalBlocker quiet(option1_);
        option1_->setValue(true);
    }
    loadTable(true);
    // The parameters still hold 2800 for this column, so the wider value goes straight onto the
    // grid, after the load.
    page_->grid()->setColWidth(kRemarkCol, kRemarkWidthFromIcon);
}

void BorrowLendPage::Option1_Click() { loadTable(true); }

void BorrowLendPage::Option2_Click() { loadTable(false); }

// The pop-ups and the cell editor are closed first because they belong to a cell of the rows about
// to be replaced.
void BorrowLendPage::loadTable(bool borrowedTable) {
    dialogs::unloadCalendar();
    dialogs::unloadCalculator();
    page_->editor().hide();
    platform::placeTwips(frame_, kFrameRect);
    frame_->setTitle(borrowedTable ? QStringLiteral("借入记录") : QStringLiteral("借出表"));

    shell::GridPageParams& params = page_->params();
    params.loadSource = borrowedTable ? "jrb" : "jcb";
    // showTotals reads ownTable to point the data control back, so it has to follow the source.
    params.ownTable = params.loadSource;
    params.headers = headers(borrowedTable);
    const bool loaded = page_->LoadGridFromRecordset();
    frame_->show();
    // After a failed load the frame is still shown, but the label keeps the text it had.
    if (loaded) showTotals(borrowedTable);
}

// The line stays empty when there is no row or the first sum is missing or 0, and the label then
// gets the fixed 0.00 text. A store failure is reported and the label is set all the same, with
// the full line if that was ready before the failure.
void BorrowLendPage::showTotals(bool borrowedTable) {
    store::DataControl& data = form_.Adodc1();
    std::optional<QString> line;
    try {
        data.setConnectionString(store::connectionString());
        data.setRecordSource(borrowedTable
                                 ? "select sum(借入金额) as 借入金额 from jrb "
                                 : "select sum(借出金额) as 借出金额,sum(已还金额) as 已还金额,sum(余额) as 余额 from jcb ");
        data.refresh();
        store::Recordset& sums = data.recordset();
        if (sums.recordCount() > 0) {
            sums.moveFirst();
            const std::optional<double> first = store::numberOf(sums.value(size_t(0)));
            // Only the first sum decides; a sum with no value shows as nothing.
            auto money = [&sums](size_t field) { return shell::moneyText(sums.value(field)).value_or(QString()); };
            if (first && *first != 0)
                line = borrowedTable ? QStringLiteral("当前借入总额为：") + money(0) + QStringLiteral("元 ")
                                     : QStringLiteral("当前借出总额为：") + money(0) + QStringLiteral("元 ，已还金额为：") +
                                           money(1) + QStringLiteral(" 元，目前余额为") + money(2) + QStringLiteral(" 元");
        }
        // The data control is left on the page's own table, as the load found it.
        data.setRecordSource(page_->params().ownTable);
        data.refresh();
    } catch (const std::exception& failure) {
        shell::showStoreFailure(failure);
    }
    label11_->setText(line.value_or(borrowedTable ? QStringLiteral("当前借入总额为：0.00元")
                                                  : QStringLiteral("当前借出总额为：0.00元")));
}

// 余额 = the amount less what has been repaid, whenever either of them is written.
void BorrowLendPage::amountWritten(int row, int col) {
    if (col != kAmountCol && col != kRepaidCol) return;
    platform::FlexGrid* grid = page_->grid();
    // An amount of "1000" with "250" repaid gives " 750"; an empty repaid cell counts as 0. A
    // result that is not finite yields no text, and the cell keeps its old balance.
    if (auto balance = loanBalanceText(grid->textMatrix(row, kAmountCol), grid->textMatrix(row, kRepaidCol)))
        grid->setTextMatrix(row, kBalanceCol, *balance);
}

void BorrowLendPage::backgroundClick() { page_->backgroundClick(true); }

void BorrowLendPage::frameClick() { page_->frameClick(); }

}  // namespace accounts
