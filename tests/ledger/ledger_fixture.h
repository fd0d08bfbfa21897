#pragma once
// What the ledger's window tests share: the main window with the ledger's pages (see
// support/page_window.h), its grid ms2 and editor tx2 by default.
#include <QLineEdit>
#include <QString>

#include "support/page_window.h"

namespace platform {
class FlexGrid;
}

namespace qhtest {

class LedgerTest : public PageWindowTest {
protected:
    LedgerTest();

    platform::FlexGrid* grid(const QString& name = QStringLiteral("ms2")) { return PageWindowTest::grid(name); }
    QLineEdit* editor(const QString& name = QStringLiteral("tx2")) { return PageWindowTest::editor(name); }
    QString label10();
};

}  // namespace qhtest
