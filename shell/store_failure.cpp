/*
 * Turns failed database work into a message box: refreshOrShowFailure sets up and refreshes a data
 * control inside one try block, and a standard exception from any step goes to showStoreFailure
 * and becomes false.
 */
#include "shell/store_failure.h"

#include <QString>

#include "platform/msgbox.h"
#include "store/paths.h"

namespace shell {

void showStoreFailure(const std::exception& failure) {
    // what() is read as UTF-8, so Chinese field names in it stay readable.
    platform::MsgBox(QStringLiteral("数据库操作没有完成：") + QString::fromUtf8(failure.what()), 48,
                     QStringLiteral("系统提示"));
}

bool refreshOrShowFailure(store::DataControl& data, std::string source, std::vector<jet::Value> parameters) {
    try {
        data.setConnectionString(store::connectionString());
        data.setRecordSource(std::move(source), std::move(parameters));
        data.refresh();
        return true;
    } catch (const std::exception& failure) {
        showStoreFailure(failure);
        return false;
    }
}

}  // namespace shell
