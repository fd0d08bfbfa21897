#include "shell/clock.h"

#include "store/date_text.h"

namespace shell {

namespace {
std::optional<QDateTime>& fixedNow() {
    static std::optional<QDateTime> moment;
    return moment;
}
}  // namespace

QDateTime currentDateTime() { return fixedNow() ? *fixedNow() : QDateTime::currentDateTime(); }

QDate today() { return currentDateTime().date(); }

jet::DateTime todayValue() {
    const QDate d = today();
    return store::makeDate(d.year(), d.month(), d.day());
}

jet::DateTime nowValue() {
    const QDateTime now = currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return store::makeDate(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

void setFixedNow(std::optional<QDateTime> moment) { fixedNow() = std::move(moment); }

}  // namespace shell
