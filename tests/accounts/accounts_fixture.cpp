/*
 * Drives the shared calculator and calendar forms by calling their click handlers directly, and
 * reads back what the pages stored or showed. A failed assertion in a helper ends that helper
 * only; the calling test goes on.
 */
#include "accounts_fixture.h"

#include <QPushButton>

#include "accounts/accounts_pages.h"
#include "dialogs/calculator_form.h"
#include "dialogs/calendar_form.h"
#include "dialogs/input_dialogs.h"
#include "ledger/ledger_pages.h"
#include "support/peer_readers.h"

namespace qhtest {

// The category page is there too: the savings page's opener disables part of it.
AccountsTest::AccountsTest(const std::vector<jet::TableSpec>& tables)
    : PageWindowTest({ledger::registerLedgerPages, accounts::registerAccountsPages}, tables) {}

void AccountsTest::calculate(const QString& number) {
    dialogs::Form9* calculator = dialogs::calculatorForm();
    ASSERT_NE(calculator, nullptr);
    calculator->Command4_Click();  // 清零
    // Key 10 is the decimal point, so "25.5" presses 2, 5, 10, 5. Other characters have no digit
    // value and must not be passed.
    for (const QChar c : number)
        calculator->Command1_Click(c == u'.' ? 10 : c.digitValue());
    calculator->Command3_Click();
}

void AccountsTest::pickDay(int day) {
    dialogs::Form1* calendar = dialogs::calendarForm();
    ASSERT_NE(calendar, nullptr);
    for (int cell = 0; cell < 42; ++cell)
        if (calendar->dayCell(cell)->text() == QString::number(day)) {
            // The first cell showing the number wins; it is clicked before the double click, as a
            // user's mouse would do.
            calendar->Label3_Click(cell);
            calendar->Label3_DblClick(cell);
            return;
        }
    FAIL() << "no day " << day;
}

std::string AccountsTest::exported(const std::string& table) const { return mdbExport(folder.dataFile(), table); }

// A null string when no message has been shown.
QString AccountsTest::boxTexts() const { return boxes.count() ? boxes.last().text : QString(); }

}  // namespace qhtest
