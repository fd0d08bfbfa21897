/*
 * Builds the table definitions in makeTables and hands them out through schemaTables as one
 * shared, read-only list. Small helpers turn a field name into a column spec of one kind, so that
 * each table below reads as a line of fields. Where a field stands within its table's braces is
 * its stored position, and nothing is computed or checked here.
 */
#include "store/schema.h"

namespace store {
namespace {

using T = jet::ColumnType;

// Lengths in characters for Text fields; 255 is the most a Jet Text field can hold.
constexpr uint16_t kShortText = 50, kLongText = 255;

// Only Text takes a length, 50 characters unless the table asks for kLongText; the helpers below
// leave the rest of the spec at its defaults.
jet::ColumnSpec text(const char* name, uint16_t chars = kShortText) { return {name, T::Text, chars}; }
jet::ColumnSpec money(const char* name) { return {name, T::Currency}; }
jet::ColumnSpec date(const char* name) { return {name, T::DateTime}; }
jet::ColumnSpec whole(const char* name) { return {name, T::Long}; }
jet::ColumnSpec yesNo(const char* name) { return {name, T::Boolean}; }
jet::ColumnSpec picture(const char* name) { return {name, T::OLE}; }

// Inserting a field anywhere but at the end of its table shifts the position of those after it,
// which matters to code that reads fields by number.
std::vector<jet::TableSpec> makeTables() {
    return {
        {"srb", {text("编号"), date("时间"), text("项目"), text("收款人"), money("金额"), text("账户"),
                 text("备注", kLongText), whole("区别")}},
        {"zcb", {text("编号"), date("时间"), text("项目"), text("付款人"), money("金额"), text("账户"),
                 text("备注", kLongText), whole("区别")}},
        {"jrb", {text("账户"), date("日期"), money("借入金额"), money("已还金额"), money("余额"), text("借出人"),
                 text("借给人"), text("备注", kLongText), whole("区别")}},
        {"jcb", {text("账户"), date("日期"), money("借出金额"), money("已还金额"), money("余额"), text("借出人"),
                 text("借给人"), text("备注", kLongText), whole("区别")}},
        {"zhb", {text("账户名称"), money("起始金额"), money("收入"), money("支出"), money("借入"), money("借出"),
                 money("转入"), money("转出"), money("余额"), text("备注信息", kLongText), whole("区别")}},
        {"ysb", {date("预算时间"), text("预算项目"), money("预算金额"), text("备注", kLongText), whole("区别")}},
        {"yhb", {text("用户名"), text("用户密码"), whole("区别")}},
        {"rcb", {date("设置日期"), whole("日程号"), date("日程日期"), text("提醒时间"), text("日程内容", kLongText),
                 text("提醒音乐"), whole("区别")}},
        {"rjb", {date("日期"), text("日记标题", kLongText)}},
        {"srflb", {text("收入大类"), text("收入细类"), text("快速代码")}},
        {"zcflb", {text("支出大类"), text("支出细类"), text("快速代码")}},
        {"txb", {yesNo("日程提醒")}},
        {"systuopanb", {yesNo("最小化到托盘")}},
        {"皮肤选择", {text("皮肤名"), whole("文件大小"), picture("皮肤文件")}},
        {"登陆用户记录表", {text("用户名"), text("密码")}},
        {"软件皮肤", {text("名称"), whole("大小"), picture("皮肤")}},
        {"主界面", {text("名称"), whole("大小"), picture("文件")}},
        {"登陆皮肤", {text("名称"), whole("大小"), picture("皮肤")}},
        {"sztjlsb", {text("时间"), money("金额"), text("项目"), whole("区别"), text("人员")}},
        {"nsrb", {text("时间"), money("金额"), whole("区别")}},
        {"nzcb", {text("时间"), money("金额"), whole("区别")}},
    };
}

}  // namespace

// The list is made at the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<jet::TableSpec>& schemaTables() {
    static const std::vector<jet::TableSpec> tables = makeTables();
    return tables;
}

}  // namespace store
