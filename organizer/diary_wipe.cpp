/*
 * Handles a change of the settings page's wipe box: it asks, deletes the diary files, then empties
 * rjb in a batch and reports the outcome. The names that deleteDiaryFiles hands back decide
 * between the closing message and a warning.
 */
#include "organizer/diary_wipe.h"

#include <exception>

#include "organizer/diary_file.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "shell/store_failure.h"
#include "store/atomic_batch.h"
#include "store/data_control.h"

namespace organizer {

void Check2_Click(store::DataControl& adodc1, platform::CheckBox* check2) {
    // Only ticking the box starts a wipe. The reset to 0 after a cancelled question is a state
    // change as well, and this test ends it without asking again.
    if (check2->value() != 1) return;
    if (platform::MsgBox(QStringLiteral("是否删除所有日志？"), platform::MsgStyle::Information | platform::MsgStyle::OKCancel,
                         QStringLiteral("提示")) != platform::MsgResult::OK) {
        check2->setValue(0);
        return;
    }
    QStringList kept;
    try {
        if (!shell::refreshOrShowFailure(adodc1, "rjb")) return;
        store::Recordset& records = adodc1.recordset();
        // Files left by entries deleted one by one stay until a wipe finds a record.
        if (records.recordCount() > 0) kept = deleteDiaryFiles();
        store::AtomicBatch batch(adodc1.connectionString());
        records.deleteAll();
        batch.commit();
    } catch (const std::exception& failure) {
        shell::showStoreFailure(failure);
        return;
    }
    // Files that could not be deleted do not hold back the records: those are gone by now, and the
    // message lists the file names left.
    if (!kept.isEmpty()) {
        platform::MsgBox(QStringLiteral("日志记录已经删除，但下面的日记文件无法删除：\r\n") + kept.join(QStringLiteral("\r\n")),
                         platform::MsgStyle::Exclamation, QStringLiteral("提示"));
        return;
    }
    platform::MsgBox(QStringLiteral("格式化完成！"), platform::MsgStyle::OKOnly);
}

}  // namespace organizer
