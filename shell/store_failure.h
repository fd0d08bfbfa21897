#pragma once
// The one form in which a failure that no message of its own covers reaches the user: what
// failed, that nothing was changed, and the reason the store (or the file system) gave. The
// operations it reports leave the data as it was (atomic batches, single updates, reads).
#include <QString>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "store/data_control.h"

namespace shell {

// "<what>没有完成，数据没有改变。" and the reason, in a box titled "系统提示" (style 48).
void showFailure(const QString& what, const QString& reason);
void showStoreFailure(const std::exception& failure, const QString& what = QStringLiteral("数据库操作"));

// Runs `work`; a failure in it is shown as above and gives false.
bool runOrShowFailure(const QString& what, const std::function<void()>& work);

// Points `data` at the application's data.dll with this record source and refreshes it; a
// failure is shown as above and gives false.
bool refreshOrShowFailure(store::DataControl& data, std::string source, std::vector<jet::Value> parameters = {},
                          const QString& what = QStringLiteral("读取数据"));

}  // namespace shell
