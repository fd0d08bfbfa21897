// This month's statistics on the ledger page: 本月项目统计 and 本月人员收支统计 over the work
// table sztjlsb, shown in the disabled grid ms2 with this month's total in Label10.
#include <QLineEdit>
#include <cmath>

#include "dialogs/calendar_form.h"
#include "dialogs/input_dialogs.h"
#include "ledger/ledger_page.h"
#include "shell/money_text.h"
#include "platform/controls.h"
#include "platform/twips.h"
#include "platform/flexgrid.h"
#include "shell/clock.h"
#include "shell/main_window.h"
#include "shell/store_failure.h"
#include "store/convert.h"
#include "store/date_text.h"
#include "store/paths.h"

namespace ledger {

namespace {

constexpr int kRowHeight = 300;

// The form pointer is tested first, as there may be no calendar form at all.
bool calendarShown() {
    QWidget* calendar = dialogs::calendarForm();
    return calendar && calendar->isVisible();
}

// The grid's width less 400, shared by `columns` data columns; halves go to the even twip.
int sharedWidth(int gridWidth, int columns) { return int(std::nearbyint(double(gridWidth - 400) / columns)); }

// A field as the per-person view shows it: anything that reads as a number as "##.00".
QString statisticsCell(const jet::Value& field) {
    // Number fields are formatted directly. Text is tried as a number next, so "12" shows as
    // "12.00", and only what fails both is shown as it stands.
    if (auto money = shell::moneyText(field)) return *money;
    const std::string text = store::valueText(field);
    if (auto number = store::parseNumber(text)) return *shell::moneyText(jet::Value(*number));
    return QString::fromStdString(text);
}

}  // namespace

void LedgerPage::Option8_Click() { showStatistics(false); }

void LedgerPage::Option9_Click() { showStatistics(true); }

// Replaces the ledger in the grid with this month's sums, per item or per person and item. The
// queries need no choice between income and expense, because open filled sztjlsb from the side
// shown. Adodc3 and Adodc2 are used so that the grid page's Adodc1 keeps its own source.
void LedgerPage::showStatistics(bool perPerson) {
    if (calendarShown()) {
        dialogs::unloadCalendar();
        if (!perPerson) dialogs::unloadCalculator();
    }
    // The editor lies over a cell of the old layout, so it is emptied and hidden before the
    // columns change.
    page_->editor().box()->clear();
    page_->editor().hide();
    // This is what marks the statistics view for the click handlers; Option7_Click or open ends
    // it.
    setEntryControlsEnabled(false);

    platform::FlexGrid* grid = page_->grid();
    // The work table's 时间 was written with the same monthKey, so an equality test finds the whole
    // month. Comparing with a date would not.
    const jet::Value thisMonth(store::monthKey(shell::todayValue()));
    store::DataControl& grouped = form_.Adodc3();
    store::DataControl& total = form_.Adodc2();
    // Both queries finish before the label or the grid is touched, so a failure leaves their
    // contents as they were, though the grid stays disabled.
    try {
        grouped.setConnectionString(store::connectionString());
        grouped.setRecordSource(perPerson ? "select 人员,项目,sum(金额)as 总金额 from sztjlsb where 时间= ? group by 项目,人员"
                                          : "select 项目,sum(金额)as 总金额 from sztjlsb where 时间= ? group by 项目",
                                {thisMonth});
        grouped.refresh();
        total.setConnectionString(store::connectionString());
        total.setRecordSource("select sum(金额) as 总金额 from sztjlsb where 时间= ?", {thisMonth});
        total.refresh();
    } catch (const std::exception& failure) {
        shell::showStoreFailure(failure);
        return;
    }

    std::optional<QString> sum;
    if (store::Recordset& result = total.recordset(); result.recordCount() > 0) {
        result.moveFirst();
        sum = shell::moneyText(result.value(size_t(0)));
    }
    const QString prefix = perPerson ? (income() ? QStringLiteral("本月人员收入总额为：") : QStringLiteral("本月人员支出总额为："))
                                     : (income() ? QStringLiteral("本月收入总额为：") : QStringLiteral("本月支出总额为："));
    label10_->setText(sum ? prefix + *sum + QStringLiteral("元") : QStringLiteral("0.00元"));

    // Column 0 is counted too: 4 is that column plus person, item and amount. Hence headers[c - 1]
    // below.
    const int cols = perPerson ? 4 : 3;
    const QString amountHeader = income() ? QStringLiteral("本月收入总额") : QStringLiteral("本月消费总额");
    const QStringList headers = perPerson ? QStringList{income() ? QStringLiteral("收款人") : QStringLiteral("付款人"),
                                                        QStringLiteral("项目"), amountHeader}
                                          : QStringList{QStringLiteral("项目"), amountHeader};
    grid->setCols(cols);
    grid->setRowHeight(0, kRowHeight);
    grid->setColWidth(0, 300);
    // For a grid 11415 wide, two data columns share 11015 twips: 5507.5 each, rounded to 5508.
    // Three get 3672 each.
    const int width = sharedWidth(platform::widthTwips(grid), cols - 1);
    for (int c = 1; c < cols; ++c) {
        grid->setColWidth(c, width);
        grid->setTextMatrix(0, c, headers[c - 1]);
    }
    // Going down to two rows drops what the ledger or the other view had below. Row 1 survives
    // that, so its cells are blanked by hand; with no records this empty row is what remains.
    grid->setRows(2);
    grid->setRow(1);
    grid->setRowHeight(1, kRowHeight);
    for (int c = 1; c < cols; ++c) grid->setTextMatrix(1, c, QString());

    store::Recordset& rows = grouped.recordset();
    if (rows.recordCount() == 0) return;
    int row = 1;
    // A record with an empty item, or with null fields in the per-person view, leaves those cells
    // blank but still takes up its row.
    for (rows.moveFirst(); !rows.eof();) {
        if (perPerson) {
            for (int k = 1; k <= 3; ++k) {
                const jet::Value& field = rows.value(size_t(k - 1));
                if (!field.isNull()) grid->setTextMatrix(row, k, statisticsCell(field));
            }
        } else if (const jet::Value& item = rows.value(size_t(0)); !store::valueText(item).empty()) {
            grid->setTextMatrix(row, 1, QString::fromStdString(store::valueText(item)));
            grid->setTextMatrix(row, 2, shell::moneyText(rows.value(size_t(1))).value_or(QString()));
        }
        rows.moveNext();
        // A row is added only when another record follows, so no empty row is left at the end:
        // three records give rows 1 to 3 and a row count of 4.
        if (!rows.eof()) {
            ++row;
            grid->setRows(row + 1);
            grid->setRow(row);
            grid->setRowHeight(row, kRowHeight);
        }
    }
}

}  // namespace ledger
