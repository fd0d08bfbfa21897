#include "shell/store_failure.h"

#include "platform/msgbox.h"
#include "store/paths.h"

namespace shell {

void showFailure(const QString& what, const QString& reason) {
    platform::MsgBox(what + QStringLiteral("没有完成，数据没有改变。\r\n原因：") + reason, 48, QStringLiteral("系统提示"));
}

void showStoreFailure(const std::exception& failure, const QString& what) {
    showFailure(what, QString::fromUtf8(failure.what()));
}

bool runOrShowFailure(const QString& what, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& failure) {
        showStoreFailure(failure, what);
        return false;
    }
}

bool refreshOrShowFailure(store::DataControl& data, std::string source, std::vector<jet::Value> parameters,
                          const QString& what) {
    return runOrShowFailure(what, [&] {
        data.setConnectionString(store::connectionString());
        data.setRecordSource(std::move(source), std::move(parameters));
        data.refresh();
    });
}

}  // namespace shell
