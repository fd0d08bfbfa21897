#include "shell/month_totals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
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

// A field's amount in 1/10000 units: exact for Currency, rounded for other numbers.
std::optional<__int128> unitsOf(const jet::Value& value) {
    if (const auto* money = value.get<jet::Currency>()) return money->units;
    const std::optional<double> number = store::numberOf(value);
    if (!number) return std::nullopt;
    return __int128(std::llround(std::clamp(*number * 10000.0, -9.2e18, 9.2e18)));
}

void add(std::optional<jet::Currency>& total, __int128 units) {
    constexpr __int128 most = std::numeric_limits<int64_t>::max(), least = std::numeric_limits<int64_t>::min();
    const __int128 sum = std::clamp(__int128(total.value_or(jet::Currency{}).units) + units, least, most);
    total = jet::Currency{int64_t(sum)};
}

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
            const std::optional<__int128> amount = unitsOf(records.value(1));
            if (!amount) continue;
            add(totals[inPrevious ? t : t + 5], *amount);
        }
    }
    return totals;
}

}  // namespace shell
