/*
 * Reads and writes the schedule table rcb and the settings table txb through a data control lent
 * by the caller. Each function points that control at its own source first, so a recordset
 * obtained earlier must not be used after another call. Store errors are not handled here but pass
 * to the caller. Dates typed by the user go through scheduleDate, both in the page's check and
 * again before recording.
 */
#include "organizer/schedule_records.h"

#include "store/convert.h"
#include "store/date_text.h"
#include "store/paths.h"
#include "store/settings_row.h"

namespace organizer {

namespace {

void pointAt(store::DataControl& data, std::string source) {
    data.setConnectionString(store::connectionString());
    data.setRecordSource(std::move(source));
    data.refresh();
}

}  // namespace

std::optional<jet::DateTime> scheduleDate(const QString& text) {
    const auto date = store::parseDate(text.toStdString());
    // The colon test catches a midnight time: "2011-12-7 0:00" has zero seconds of day and would
    // otherwise pass as a plain date.
    if (!date || store::secondsOfDay(*date) != 0 || text.contains(QLatin1Char(':'))) return std::nullopt;
    return date;
}

QString notADateMessage(const QString& text) {
    return QStringLiteral("提醒日期“%1”不是有效的日期，日期请写成 2011-12-7 的样子，或点击日期框在日历中双击选择。")
        .arg(text);
}

void recordEntry(store::DataControl& data, const ScheduleEntry& entry, jet::DateTime setDate) {
    const auto date = scheduleDate(entry.date);
    // Thrown before the control is touched, so a bad date leaves no row begun.
    if (!date) throw jet::Error(jet::Error::Kind::Conversion, notADateMessage(entry.date).toStdString());
    pointAt(data, "rcb");
    auto& rows = data.recordset();
    rows.addNew();
    try {
        rows.setValue("设置日期", jet::Value(setDate));
        rows.setValue("日程号", jet::Value(entry.number));
        rows.setValue("日程日期", jet::Value(*date));
        // Hour and minute share one field, separated by a blank: "8" and "30" are stored as "8
        // 30".
        rows.setText("提醒时间", (entry.hour + QLatin1Char(' ') + entry.minute).toStdString());
        rows.setText("日程内容", entry.content.toStdString());
        rows.setText("提醒音乐", entry.music.toStdString());
        rows.setValue("区别", jet::Value(int64_t(rows.recordCount()) + 1));
        rows.update();
    } catch (...) {
        // Withdraws the row begun by addNew, then passes the error on so that the caller can
        // report it.
        rows.cancelUpdate();
        throw;
    }
}

QString todaysScheduleLines(store::DataControl& data, jet::DateTime day) {
    pointAt(data, "select * from rcb where 日程日期= #" + store::dateText(day) + "# ");
    auto& rows = data.recordset();
    QString lines;
    int i = 0;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const auto text = [&](const char* field) { return QString::fromStdString(rows.text(field)); };
        lines += QStringLiteral("日程 %1：").arg(++i) + text("日程内容") + QStringLiteral("  提醒时间：") +
                 text("日程日期") + QStringLiteral("日") + text("提醒时间") + QStringLiteral("分，设置日期为：") +
                 text("设置日期") + QStringLiteral("\r\n");
    }
    return lines;
}

bool remindFlagStored(store::DataControl& data) {
    pointAt(data, "select 日程提醒 from txb");
    auto& rows = data.recordset();
    // An empty table counts as switched off, and moveFirst is reached only when there is a row.
    if (rows.recordCount() == 0) return false;
    rows.moveFirst();
    return store::isTrue(rows.value("日程提醒"));
}

void storeRemindFlag(store::DataControl& data, bool on) {
    store::rewriteSettingsRow(data, "txb", [on](store::Recordset& row) { row.setValue("日程提醒", jet::Value(on)); });
}

QString musicFile(const QString& name) {
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) return {};
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) return {};
    return QString::fromStdString(store::applicationPath((name + QStringLiteral(".wav")).toStdString()));
}

}  // namespace organizer
