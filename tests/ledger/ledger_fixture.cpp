#include "ledger_fixture.h"

#include <QAbstractButton>
#include <QApplication>

#include "dialogs/calculator_form.h"
#include "dialogs/calendar_form.h"
#include "dialogs/input_dialogs.h"
#include "ledger/ledger_pages.h"
#include "platform/flexgrid.h"
#include "platform/fonts.h"
#include "shell/clock.h"
#include "shell/main_window.h"
#include "shell/page_dialogs.h"
#include "store/connection.h"

namespace qhtest {

LedgerTest::LedgerTest() {
    platform::installChineseFonts();
    shell::setFixedNow(QDateTime(QDate(2011, 5, 20), QTime(10, 30)));
    dialogs::setCalendarToday([] { return QDate(2011, 5, 20); });
    dialogs::installDialogHooks();
    ledger::registerLedgerPages();
    main = std::make_unique<shell::Form2>();
    main->show();
}

LedgerTest::~LedgerTest() {
    shell::ClosePageDialogs();
    main.reset();
    QApplication::processEvents();
    store::closeAllDatabases();
    shell::setFixedNow(std::nullopt);
}

platform::FlexGrid* LedgerTest::grid(const QString& name) { return control<platform::FlexGrid>(name); }

QLineEdit* LedgerTest::editor(const QString& name) { return control<QLineEdit>(name); }

QString LedgerTest::label10() { return control<QLabel>(QStringLiteral("Label10"))->text(); }

void LedgerTest::typeEnter(QLineEdit* box, const QString& text) {
    box->setText(text);
    pressKey(box, Qt::Key_Return);
}

void LedgerTest::press(const QString& name) { control<QAbstractButton>(name)->click(); }

bool LedgerTest::calendarShown() {
    QWidget* form = dialogs::calendarForm();
    return form && form->isVisible();
}

bool LedgerTest::calculatorShown() {
    QWidget* form = dialogs::calculatorForm();
    return form && form->isVisible();
}

}  // namespace qhtest
