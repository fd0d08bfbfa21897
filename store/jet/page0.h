#pragma once
// Page 0 of a new Jet 4.0 file: the database definition page.
#include "store/jet/value.h"

namespace jet::detail {

// The header page as Jet writes it for a database without password, created at the given
// moment (days since 1899-12-30).
Bytes buildHeaderPage(double creationDays);

}  // namespace jet::detail
