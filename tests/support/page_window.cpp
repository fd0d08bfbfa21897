#include "support/page_window.h"

#include <QAbstractButton>
#include <QApplication>

#include "dialogs/calculator_form.h"
#include "dialogs/calendar_form.h"
#include "dialogs/input_dialogs.h"
#include "platform/flexgrid.h"
#include "platform/fonts.h"
#include "shell/clock.h"
#include "shell/page_dialogs.h"
#include "store/connection.h"

namespace qhtest {

PageWindowTest::PageWindowTest(std::initializer_list<void (*)()> registerPages,
                               const std::vector<jet::TableSpec>& tables)
    : folder(tables) {
    platform::installChineseFonts();
    shell::setFixedNow(QDateTime(QDate(2011, 5, 20), QTime(10, 30)));
    dialogs::setCalendarToday([] { return QDate(2011, 5, 20); });
    dialogs::installDialogHooks();
    for (auto registerOne : registerPages) registerOne();
    main = std::make_unique<shell::Form2>();
    main->show();
}

PageWindowTest::~PageWindowTest() {
    shell::ClosePageDialogs();
    main.reset();
    QApplication::processEvents();
    store::closeAllDatabases();
    shell::setFixedNow(std::nullopt);
}

platform::FlexGrid* PageWindowTest::grid(const QString& name) { return control<platform::FlexGrid>(name); }

QLineEdit* PageWindowTest::editor(const QString& name) { return control<QLineEdit>(name); }

void PageWindowTest::typeEnter(QLineEdit* box, const QString& text) {
    box->setText(text);
    pressKey(box, Qt::Key_Return);
}

void PageWindowTest::press(const QString& name) { control<QAbstractButton>(name)->click(); }

bool PageWindowTest::calendarShown() {
    QWidget* form = dialogs::calendarForm();
    return form && form->isVisible();
}

bool PageWindowTest::calculatorShown() {
    QWidget* form = dialogs::calculatorForm();
    return form && form->isVisible();
}

}  // namespace qhtest
