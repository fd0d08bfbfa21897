// A record source the store cannot open is told to the user in the one store-failure box,
// and the caller hears of it; one that opens says nothing.
#include <gtest/gtest.h>

#include "platform/msgbox.h"
#include "shell/store_failure.h"
#include "store/data_control.h"
#include "support/app_folder.h"

namespace qhtest {
namespace {

TEST(StoreFailure, AFailedRefreshIsShownOnceAndReported) {
    AppFolder folder;
    folder.addRow("zcb", {"1", "2011-12-7", "餐饮", "我", "12.5", "现金", "午饭"});
    platform::ScopedMsgResponder boxes;
    store::DataControl data;

    EXPECT_TRUE(shell::refreshOrShowFailure(data, "select 项目 from zcb where 金额 > ?", {jet::Value(10.0)}));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(data.recordset().recordCount(), 1u);

    EXPECT_FALSE(shell::refreshOrShowFailure(data, "select 项目 from 没有这个表"));
    ASSERT_EQ(boxes.count(), 1);
    const QString head = QStringLiteral("读取数据没有完成，数据没有改变。\r\n原因：");
    EXPECT_TRUE(boxes.last().text.startsWith(head)) << boxes.last().text.toStdString();
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("没有这个表"))) << "the store's reason is given";
    EXPECT_EQ(boxes.last().title, "系统提示");
    EXPECT_EQ(boxes.last().style, 48);
}

}  // namespace
}  // namespace qhtest
