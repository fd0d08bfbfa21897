/*
 * Reads date and amount of five tables in turn through the caller's data control, which is left
 * pointing at the last one. Each row counts for the previous month, the current month or neither.
 * Rows without a date or a numeric amount are skipped.
 */
#include "shell/month_totals.h"

#include <string>

#include "store/convert.h"
#include "store/date_text.h"

namespace shell {

namespace {

struct SummedTable {
    const char* table;
    const char* amount;
    const char* date;
};
// Row order fixes the result slots: zcb, row 1, adds to slot 1 for the previous month and slot 6
// for the current one.
constexpr SummedTable kTables[5] = {
    {"srb", "金额", "时间"},         {"zcb", "金额", "时间"},       {"ysb", "预算金额", "预算时间"},
    {"jrb", "借入金额", "日期"}, {"jcb", "借出金额", "日期"},
};

bool within(const jet::DateTime& date, const store::MonthBounds& month) {
    return date.days >= month.first.days && date.days < month.next.days;
}

// A total stays without a value until its first amount, so a sum of 0 differs from no records.
void add(std::optional<double>& total, double amount) { total = total.value_or(0.0) + amount; }

}  // namespace

MonthTotals computeMonthTotals(store::DataControl& data, jet::DateTime today) {
    const store::MonthBounds current = store::monthBounds(today);
    const store::MonthBounds previous = store::previousMonthBounds(today);
    MonthTotals totals{};
    for (size_t t = 0; t < 5; ++t) {
        const auto& source = kTables[t];
        data.setRecordSource(std::string("select ") + source.date + ", " + source.amount + " from " + source.table);
        data.refresh();
        auto& records = data.recordset();
        for (records.moveFirst(); !records.eof(); records.moveNext()) {
            const jet::DateTime* date = records.value(0).get<jet::DateTime>();
            if (!date) continue;
            const bool inPrevious = within(*date, previous);
            if (!inPrevious && !within(*date, current)) continue;
            const std::optional<double> amount = store::numberOf(records.value(1));
            if (!amount) continue;
            add(totals[inPrevious ? t : t + 5], *amount);
        }
    }
    return totals;
}

}  // namespace shell
