#pragma once
// What the window tests of the borrow/lend, savings accounts and budget pages share: the main
// window with these pages (see support/page_window.h) and a few steps a user takes on them.
#include <QString>
#include <string>
#include <vector>

#include "support/page_window.h"

namespace qhtest {

class AccountsTest : public PageWindowTest {
protected:
    explicit AccountsTest(const std::vector<jet::TableSpec>& tables = store::schemaTables());

    // The calculator cleared, its keys for a number ("25.5"), then "=", which hands it back.
    static void calculate(const QString& number);
    // The calendar's double click on day `day` of the month it shows.
    static void pickDay(int day);
    // Every record of a table as text, in stored order, and mdb-export's view of it.
    std::vector<std::vector<std::string>> records(const std::string& table) const { return folder.records(table); }
    std::string exported(const std::string& table) const;
    QString boxTexts() const;  // the last message's text
};

}  // namespace qhtest
