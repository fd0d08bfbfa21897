/*
 * Builds the shared page window with the ledger's pages registered, and reads Label10's current
 * text on request.
 */
#include "ledger_fixture.h"

#include <QLabel>

#include "ledger/ledger_pages.h"

namespace qhtest {

LedgerTest::LedgerTest() : PageWindowTest({ledger::registerLedgerPages}) {}

QString LedgerTest::label10() { return control<QLabel>(QStringLiteral("Label10"))->text(); }

}  // namespace qhtest
