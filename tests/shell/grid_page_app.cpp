#include "grid_page_app.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <unistd.h>

#include "grid_page_driver.h"
#include "platform/flexgrid.h"
#include "platform/instance.h"
#include "shell/form2.h"
#include "store/connection.h"
#include "store/data_control.h"
#include "store/password_hash.h"
#include "store/paths.h"

namespace qhtest {

namespace {

store::DataControl openTable(const std::string& table) {
    store::DataControl data;
    data.setConnectionString(store::connectionString());
    data.setRecordSource(table);
    data.refresh();
    return data;
}

}  // namespace

GridPageApp::GridPageApp(const std::vector<jet::TableSpec>& tables) : previousFolder_(store::applicationFolder()) {
    jet::Database::create(dataFile().string(), tables);
    store::setApplicationFolder(dir_.path().string());
}

GridPageApp::~GridPageApp() {
    store::closeAllDatabases();
    store::setApplicationFolder(previousFolder_);
}

void GridPageApp::addRecord(const std::string& table, const std::vector<std::string>& texts) {
    store::DataControl data = openTable(table);
    auto& records = data.recordset();
    records.addNew();
    for (size_t i = 0; i < texts.size(); ++i)
        if (!texts[i].empty()) records.setText(i, texts[i]);
    records.update();
}

void GridPageApp::addUser(const std::string& name, const std::string& password) {
    addRecord("yhb", {name, store::hashPassword(password)});
}

void GridPageApp::addClearTextUser(const std::string& name, const std::string& password) {
    addRecord("yhb", {name, password});
}

void GridPageApp::clearTable(const std::string& table) {
    store::DataControl data = openTable(table);
    auto& records = data.recordset();
    for (records.moveFirst(); !records.eof(); records.moveNext()) records.deleteCurrent();
}

std::vector<std::vector<std::string>> GridPageApp::records(const std::string& table) const {
    store::DataControl data = openTable(table);
    auto& records = data.recordset();
    std::vector<std::vector<std::string>> rows;
    for (records.moveFirst(); !records.eof(); records.moveNext()) {
        std::vector<std::string> row;
        for (size_t f = 0; f < records.fieldCount(); ++f) row.push_back(records.text(f));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> GridPageApp::field(const std::string& table, const std::string& name) const {
    store::DataControl data = openTable(table);
    auto& records = data.recordset();
    std::vector<std::string> values;
    for (records.moveFirst(); !records.eof(); records.moveNext()) values.push_back(records.text(name));
    return values;
}

UsersPageTest::UsersPageTest(const std::vector<jet::TableSpec>& tables, bool hashedAdmin) : app(tables) {
    platform::setInstanceKey(QStringLiteral("grid-page-tests-%1").arg(getpid()));
    if (hashedAdmin)
        app.addUser("admin", "secret");
    else
        app.addClearTextUser("admin", "secret");
    main = std::make_unique<shell::Form2>();
    main->show();
    main->activateWindow();
    QApplication::processEvents();
}

UsersPageTest::~UsersPageTest() { main.reset(); }

void UsersPageTest::openPage() {
    main->navigate(4);
    grid = main->findChild<platform::FlexGrid*>(QStringLiteral("ms5"));
    box = main->findChild<QLineEdit*>(QStringLiteral("tx5"));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(box, nullptr);
    QApplication::processEvents();
}

void UsersPageTest::press(const char* button) {
    auto* found = main->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(found, nullptr) << button;
    found->click();
}

void UsersPageTest::backgroundClick() { clickAtTwips(main.get(), 6000, 1560); }

void UsersPageTest::frameClick() {
    clickAtTwips(main->findChild<QWidget*>(QStringLiteral("Frame7")), 6000, 400);
}

}  // namespace qhtest
