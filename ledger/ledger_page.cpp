/*
 * Runs one editable grid over either the income table srb or the expense table zcb. open stores
 * the side in ledgerMode_, and income() then decides the table, headers, title and total
 * everywhere else. Loading and editing rows is left to page_, whose parameters open rewrites
 * before each load. The page is either in entry or in statistics view, and the grid's enabled
 * state is the only record of which: setEntryControlsEnabled sets it and the click handlers read
 * it.
 */
#include "ledger/ledger_page.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "dialogs/grid_column_dialogs.h"
#include "dialogs/input_dialogs.h"
#include "ledger/category_page.h"
#include "ledger/money.h"
#include "shell/money_text.h"
#include "ledger/work_tables.h"
#include "platform/controls.h"
#include "platform/twips.h"
#include "platform/flexgrid.h"
#include "shell/main_window.h"
#include "shell/page_dialogs.h"
#include "shell/store_failure.h"
#include "store/convert.h"
#include "store/paths.h"

namespace ledger {

namespace {

// Grid columns count from 1 for the data, one more than the index in ledgerHeaders: 时间 is at index
// 1 and so in column 2, 金额 at index 4 and so in column 5. A change to the header order must be
// followed here.
constexpr int kDateCol = 2;
constexpr int kAmountCol = 5;

QStringList ledgerHeaders(bool income) {
    return {QStringLiteral("编号"), QStringLiteral("时间"), QStringLiteral("项目"),
            income ? QStringLiteral("收款人") : QStringLiteral("付款人"), QStringLiteral("金额"),
            QStringLiteral("账户"), QStringLiteral("备注")};
}

// The setup starts on the expense side; open replaces the tables and headers for the side it
// shows. The 8 columns are column 0 and the seven named in ledgerHeaders, which is why widths has
// seven entries.
shell::GridPageParams ledgerParams() {
    shell::GridPageParams p;
    p.grid = QStringLiteral("ms2");
    p.editor = QStringLiteral("tx2");
    p.gridRect = {120, 840, 11415, 4815};
    p.addButton = {QStringLiteral("Command4"), {120, 360, 975, 255}};
    p.deleteButton = {QStringLiteral("Command5"), {1440, 360, 975, 255}};
    p.saveButton = {QStringLiteral("Command6"), {2760, 360, 975, 255}};
    p.loadSource = "zcb";
    p.loadSourceIsTable = true;
    p.cols = 8;
    p.widths = {{1150}, {1150}, {1150}, {1150}, {1150}, {1150}, {3900}};
    p.headers = ledgerHeaders(false);
    p.addTestRow = shell::GridPageParams::AddTestRow::Last;
    p.addTestFrom = 1;
    p.addTestTo = 7;
    p.addWritesEditorFirst = false;
    p.ownTable = "zcb";
    p.requiredThrough = 6;
    p.dialogs = dialogs::gridColumnDialogs({{kDateCol, 3}}, {{kAmountCol, 1}});
    return p;
}

}  // namespace

// The members are initialised in the order the class declares them, so form_ and frame_ are ready
// when page_ is built from them. The buttons added here join those that ledgerParams describes.
LedgerPage::LedgerPage(shell::Form2& form)
    : form_(form),
      frame_(form.frame(QStringLiteral("Frame2"))),
      page_(new shell::EditableGridPage(frame_, form.Adodc1(), ledgerParams())) {
    auto option = [this](const QString& name, const QString& caption, int left, int top, int width, int height) {
        auto* made = new platform::OptionButton(frame_, name, caption);
        platform::placeTwips(made, left, top, width, height);
        return made;
    };
    option7_ = option(QStringLiteral("Option7"), QStringLiteral("录入数据"), 5520, 360, 1335, 255);
    option8_ = option(QStringLiteral("Option8"), QStringLiteral("本月项目统计"), 6960, 240, 1935, 495);
    option9_ = option(QStringLiteral("Option9"), QStringLiteral("本月人员收支统计"), 8880, 240, 2295, 495);
    QObject::connect(option7_, &platform::OptionButton::Click, frame_, [this] { Option7_Click(); });
    QObject::connect(option8_, &platform::OptionButton::Click, frame_, [this] { Option8_Click(); });
    QObject::connect(option9_, &platform::OptionButton::Click, frame_, [this] { Option9_Click(); });

    label10_ = new platform::Label(frame_, QStringLiteral("Label10"));
    label10_->setWordWrap(false);
    platform::placeTwips(label10_, 120, 5880, 12015, 255);

    categories_ = new platform::CommandButton(frame_, QStringLiteral("CategoryButton"), QStringLiteral("分类设置"));
    platform::placeTwips(categories_, 4080, 360, 1215, 255);
    QObject::connect(categories_, &QPushButton::clicked, frame_, [this] { openCategories(); });

    shell::FloatingCellEditor& editor = page_->editor();
    // One editor box serves all columns, so each entry must also undo what the last column set up.
    // The amount column disables the box and opens the calculator; any other column enables the
    // box again and closes the calculator. The calendar is opened or closed in the same way for
    // the date column.
    editor.setEnterHooks([&editor](int col) {
        const shell::ColumnDialogs& d = editor.dialogs();
        if (col == kAmountCol) {
            editor.box()->setEnabled(false);
            d.openCalculator(1);
        } else {
            editor.box()->setEnabled(true);
            d.unloadCalculator();
        }
        if (col == kDateCol)
            d.openCalendar(3);
        else
            d.unloadCalendar();
    });
    // Date and amount are filled through their dialogs, so the box does not take the focus there.
    editor.setFocusAfterEnter([&editor](int col) {
        return col != kDateCol && col != kAmountCol && editor.box()->isEnabled();
    });
}

// The buttons are looked up by the names given in ledgerParams, and one that isn't found is
// skipped. Disabling the grid also turns off the background click and the focus in frameClick.
void LedgerPage::setEntryControlsEnabled(bool enabled) {
    for (const char* name : {"Command4", "Command5", "Command6"})
        if (auto* button = frame_->findChild<QWidget*>(QString::fromLatin1(name))) button->setEnabled(enabled);
    page_->grid()->setEnabled(enabled);
}

void LedgerPage::open(int16_t code) {
    // Must come first, as income() reads it in all that follows. Code 20 means income; any other
    // code opens the expense side.
    ledgerMode_ = code == 20 ? 1 : 0;
    const std::string table = income() ? "srb" : "zcb";
    try {
        // The statistics views read this copy later. If it fails, the user is told and the ledger
        // itself still opens.
        rebuildWorkTable(statisticsCopy(income()), store::connectionString());
    } catch (const std::exception& failure) {
        shell::showStoreFailure(failure);
    }

    // A reference to the page's own parameters, so these changes have to be made before
    // LoadGridFromRecordset.
    shell::GridPageParams& params = page_->params();
    params.loadSource = table;
    params.ownTable = table;
    params.headers = ledgerHeaders(income());
    frame_->setTitle(income() ? QStringLiteral("收入记录") : QStringLiteral("支出记录"));
    // The page may have been left in a statistics view, which disabled the buttons and the grid.
    setEntryControlsEnabled(true);
    page_->LoadGridFromRecordset();

    page_->editor().hide();
    {
        // The opener selects 录入数据 itself; its reload would only repeat what was just done.
        const QSignalBlocker quiet(option7_);
        option7_->setValue(true);
    }
    showOpeningTotal();
    platform::placeTwips(frame_, 120, 1680, 11655, 6255);
    frame_->show();
}

// Sums the side shown, writes it to Label10 and keeps it for Option7_Click. It points Adodc1,
// which the grid page was also built on, at the sum query, so open calls it after the grid is
// loaded.
void LedgerPage::showOpeningTotal() {
    const QString prefix = income() ? QStringLiteral("当前收入总额为：") : QStringLiteral("当前支出总额为：");
    float& stored = income() ? incomeTotal_ : expenseTotal_;
    std::optional<QString> text;
    try {
        store::DataControl& data = form_.Adodc1();
        data.setConnectionString(store::connectionString());
        data.setRecordSource(income() ? "select sum(金额) as 金额 from srb " : "select sum(金额) as 金额 from zcb ");
        data.refresh();
        store::Recordset& result = data.recordset();
        if (result.recordCount() > 0) {
            result.moveFirst();
            const jet::Value& sum = result.value(size_t(0));
            const std::optional<double> amount = store::numberOf(sum);
            // A sum over an empty table is one record holding null, so a record alone does not
            // mean there is an amount. Null, zero and a failed query all leave text unset and end
            // in the zero branch below, which also resets the stored total.
            if (amount && *amount != 0) {
                stored = float(*amount);
                text = shell::moneyText(sum);
            }
        }
    } catch (const std::exception& failure) {
        shell::showStoreFailure(failure);
    }
    if (text) {
        label10_->setText(prefix + *text + QStringLiteral("元 "));
    } else {
        stored = 0;
        label10_->setText(prefix + QStringLiteral("0.00元"));
    }
}

// Returns from a statistics view to entry. The grid is loaded again because the statistics changed
// its columns and rows; the total is the one showOpeningTotal kept, not a new query.
void LedgerPage::Option7_Click() {
    dialogs::unloadCalendar();
    dialogs::unloadCalculator();
    setEntryControlsEnabled(true);
    page_->LoadGridFromRecordset();
    label10_->setText((income() ? QStringLiteral("当前收入总额为：") : QStringLiteral("当前支出总额为：")) +
                      moneyTextWithZero(double(income() ? incomeTotal_ : expenseTotal_)) + QStringLiteral("元"));
    page_->editor().hide();
}

void LedgerPage::backgroundClick() {
    // The statistics grid is disabled and has nothing to edit, so the click is not passed on.
    if (page_->grid()->isEnabled()) page_->backgroundClick(true);
}

void LedgerPage::frameClick() {
    page_->frameClick();
    if (page_->grid()->isEnabled()) page_->grid()->setFocus();
}

void LedgerPage::openCategories() {
    auto* categories = dynamic_cast<CategoryPage*>(form_.page(QStringLiteral("Frame3")));
    // Without a category page under Frame3 the click does nothing, and open dialogs stay open.
    if (!categories) return;
    shell::ClosePageDialogs();
    categories->chooseKind(income() ? CategoryPage::Kind::Income : CategoryPage::Kind::Expense);
}

}  // namespace ledger
