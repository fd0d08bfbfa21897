#pragma once
// The program's "now". Everything that asks for today's date or the time of day asks here,
// so that a test can fix the moment.
#include <optional>
#include <QDate>
#include <QDateTime>

#include "store/jet/value.h"

namespace shell {

QDateTime currentDateTime();
QDate today();
// Today as a stored date value (midnight).
jet::DateTime todayValue();
// The current moment as a stored date value, to the second.
jet::DateTime nowValue();

// A fixed moment in place of the system clock; std::nullopt returns to the system clock.
void setFixedNow(std::optional<QDateTime> moment);

}  // namespace shell
