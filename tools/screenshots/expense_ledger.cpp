/*
 * Fills table zcb with generated expenses in one batch. The values follow from the row number and
 * the current month, so a repeated run within a month gives the same rows.
 */
#include "tools/screenshots/expense_ledger.h"

#include <QDate>
#include <vector>

#include "shell/clock.h"
#include "store/convert.h"
#include "store/jet/database.h"

namespace screenshots {

namespace {

std::string dayText(QDate d) { return QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day()).toStdString(); }

}  // namespace

void addExpenseLedger(const std::string& databasePath, int count, int months) {
    static const char* const kItems[] = {"餐饮", "交通", "购物", "房租", "娱乐", "医疗", "通讯", "教育", "水电"};
    // With months = 24 this lies 23 months back, which makes the current month the last one.
    const QDate first = shell::today().addMonths(1 - months);
    auto db = jet::Database::open(databasePath);
    jet::Table& zcb = db->table("zcb");
    const auto& columns = zcb.columns();
    db->beginBatch();
    for (int i = 0; i < count; ++i) {
        // Consecutive rows step through the months, and the day advances after each full round:
        // with 24 months, row 0 falls on day 1 and row 24 on day 2 of the first month. The % 28
        // keeps the day valid in February.
        const QDate month = first.addMonths(i % months);
        const std::vector<std::string> texts = {
            QStringLiteral("Z%1").arg(i + 1, 6, 10, QLatin1Char('0')).toStdString(),
            dayText(QDate(month.year(), month.month(), 1 + (i / months) % 28)),
            kItems[(i / 7) % std::size(kItems)],
            i % 3 ? "本人" : "家人",
            QString::number(1 + (i * 7919) % 51900 / 100.0, 'f', 2).toStdString(),
            i % 2 ? "现金" : "信用卡",
            "",
            std::to_string(i + 1)};
        std::vector<jet::Value> values;
        for (size_t k = 0; k < texts.size(); ++k) values.push_back(store::convertText(texts[k], columns[k], "zcb"));
        zcb.insert(values);
    }
    db->commitBatch();
}

}  // namespace screenshots
