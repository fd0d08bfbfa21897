#include "shell/store_failure.h"

#include <QString>

#include "platform/msgbox.h"

namespace shell {

void showStoreFailure(const std::exception& failure) {
    platform::MsgBox(QStringLiteral("数据库操作没有完成：") + QString::fromUtf8(failure.what()), 48,
                     QStringLiteral("系统提示"));
}

}  // namespace shell
