#include "shell/settings_page.h"

#include <QComboBox>
#include <cmath>

#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/backup_restore_window.h"
#include "shell/main_window.h"
#include "shell/bulk_delete_dialog.h"
#include "shell/page_dialogs.h"
#include "shell/picture_file.h"
#include "shell/store_failure.h"
#include "store/atomic_batch.h"
#include "store/convert.h"
#include "store/paths.h"
#include "store/settings_row.h"

namespace shell {

namespace {

const QColor kWhite(255, 255, 255);
const QString kNoticeTitle = QStringLiteral("提示");
constexpr int kNotice = platform::MsgStyle::Information;

// The tables initialising empties, in its order.
constexpr const char* kInitialisedTables[] = {"jcb", "jrb", "nsrb", "nzcb", "rcb", "rjb", "srb", "ysb", "zcb", "zhb"};

// Points the general data control at the database and at a table or query, refreshed.
store::Recordset& pointAt(store::DataControl& data, std::string source, std::vector<jet::Value> parameters = {}) {
    data.setConnectionString(store::connectionString());
    data.setRecordSource(std::move(source), std::move(parameters));
    data.refresh();
    return data.recordset();
}

}  // namespace

SettingsPage::SettingsPage(Form2& form) : form_(form) {
    QWidget* frame16 = form.frame(QStringLiteral("Frame16"));
    buildFileBox(frame16);
    buildSystemBox(frame16);
    pageDialogHooks().unloadBulkDelete = unloadBulkDelete;
}

// The bulk-delete dialog may still be open when the page goes; it is closed here so that it does
// not outlive the page.
SettingsPage::~SettingsPage() { unloadBulkDelete(); }

platform::CheckBox* SettingsPage::check(QWidget* box, const char* name, const char* caption, int left, int top,
                                        int width, int height) {
    auto* c = new platform::CheckBox(box, QString::fromLatin1(name), QString::fromUtf8(caption));
    platform::placeTwips(c, left, top, width, height);
    platform::setBackColor(c, kWhite);
    return c;
}

void SettingsPage::buildFileBox(QWidget* frame16) {
    auto* box = new platform::Frame(frame16, QStringLiteral("Frame19"), QStringLiteral("文件设置"));
    platform::placeTwips(box, 840, 1080, 4335, 3855);
    platform::setBackColor(box, kWhite);
    check(box, "Check2", "格式化日志", 480, 600, 1215, 255);
    check3_ = check(box, "Check3", "选择删除记录数据...", 480, 1200, 2055, 255);
    check4_ = check(box, "Check4", "初始化系统数据", 480, 1800, 1575, 255);
    // box is the context object, so Qt drops the connection when the box is destroyed; the lambda
    // uses the page itself, which must live as long as clicks can arrive.
    QObject::connect(check3_, &platform::CheckBox::Click, box, [this] { Check3_Click(); });
    QObject::connect(check4_, &platform::CheckBox::Click, box, [this] { Check4_Click(); });

    auto* option14 = new platform::OptionButton(box, QStringLiteral("Option14"), QStringLiteral("系统数据备份"));
    platform::placeTwips(option14, 480, 2400, 1455, 255);
    auto* option16 = new platform::OptionButton(box, QStringLiteral("Option16"), QStringLiteral("系统数据还原"));
    platform::placeTwips(option16, 480, 3000, 1455, 255);
    for (auto* option : {option14, option16}) platform::setBackColor(option, kWhite);
    QObject::connect(option14, &platform::OptionButton::Click, box, [this] { Option14_Click(); });
    QObject::connect(option16, &platform::OptionButton::Click, box, [this] { Option16_Click(); });
}

void SettingsPage::buildSystemBox(QWidget* frame16) {
    auto* box = new platform::Frame(frame16, QStringLiteral("Frame20"), QStringLiteral("系统设置"));
    platform::placeTwips(box, 6000, 1080, 4575, 3855);
    platform::setBackColor(box, kWhite);
    check7_ = check(box, "Check7", "最小化到系统托盘", 240, 600, 1815, 255);
    check(box, "Check8", "登陆自动定时提醒今日日程", 240, 1200, 2655, 255);
    check10_ = check(box, "Check10", "更换小助手皮肤", 240, 1680, 1695, 375);
    check(box, "Check5", "开机启动", 240, 2880, 1215, 375);
    QObject::connect(check7_, &platform::CheckBox::Click, box, [this] { Check7_Click(); });
    QObject::connect(check10_, &platform::CheckBox::Click, box, [this] { Check10_Click(); });

    combo2_ = new QComboBox(box);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    platform::placeTwips(combo2_, 2040, 1680, 1575, 300);
    combo2_->hide();
    // activated comes only from a choice by the user, so filling or clearing the list in code does
    // not run Combo2_Click.
    QObject::connect(combo2_, &QComboBox::activated, box, [this] { Combo2_Click(); });

    command30_ = new platform::CommandButton(box, QStringLiteral("Command30"), QStringLiteral("确定"));
    platform::placeTwips(command30_, 3720, 1680, 615, 255);
    command30_->setBackColor(kWhite);
    command30_->hide();
    QObject::connect(command30_, &QPushButton::clicked, box, [this] { Command30_Click(); });
}

void SettingsPage::open(int16_t) {
    combo2_->hide();
    command30_->hide();
}

void SettingsPage::Check7_Click() {
    auto& data = form_.Adodc1();
    const bool ticked = check7_->value() == 1;
    bool stored = false;
    const bool done = runOrShowFailure(QStringLiteral("保存设置"), [&] {
        if (ticked) {
            auto& rows = pointAt(data, "select 最小化到托盘 from systuopanb");
            if (rows.recordCount() > 0) {
                rows.moveFirst();
                if (store::isTrue(rows.value("最小化到托盘"))) return;
            }
        }
        store::rewriteSettingsRow(data, "systuopanb",
                                  [ticked](store::Recordset& row) { row.setValue("最小化到托盘", jet::Value(ticked)); });
        stored = true;
    });
    if (done && stored) platform::MsgBox(QStringLiteral("设置完毕"), kNotice, kNoticeTitle);
}

void SettingsPage::Check10_Click() {
    if (check10_->value() == 1) {
        runOrShowFailure(QStringLiteral("读取皮肤"), [&] {
            auto& rows = pointAt(form_.Adodc1(), "select 名称 from 软件皮肤");
            if (rows.recordCount() > 0)
                for (rows.moveFirst(); !rows.eof(); rows.moveNext())
                    combo2_->addItem(QString::fromStdString(rows.text("名称")));
            combo2_->show();
        });
    } else {
        combo2_->clear();
        combo2_->hide();
    }
}

void SettingsPage::Combo2_Click() {
    command30_->show();
    runOrShowFailure(QStringLiteral("读取皮肤"), [&] {
        auto& rows = pointAt(form_.Adodc1(), "select * from 软件皮肤 where 名称 = ?",
                             {jet::Value(combo2_->currentText().toStdString())});
        if (rows.recordCount() == 0) return;  // the list was read from the table just before
        rows.moveFirst();
        const double size = store::numberOf(rows.value("大小")).value_or(0);
        skinSize_ = float(size);
        // The byte count as stored: above 2^24 a float no longer holds every count exactly.
        skinBytes_ = rows.getChunk("皮肤", size_t(std::max(0.0, std::round(size))));
        const QPixmap skin = loadExtractedPicture(rows, "大小", "皮肤", "pf.jpg");
        if (!skin.isNull()) platform::setBackgroundPicture(&form_, skin);
    });
}

void SettingsPage::Command30_Click() {
    const QString name = combo2_->currentText();
    check10_->setValue(0);
    command30_->hide();
    combo2_->clear();
    combo2_->hide();
    const bool stored = runOrShowFailure(QStringLiteral("保存皮肤"), [&] {
        store::rewriteSettingsRow(form_.Adodc1(), "皮肤选择", [&](store::Recordset& row) {
            row.setValue("皮肤名", jet::Value(name.toStdString()));
            row.setValue("文件大小", jet::Value(int64_t(skinBytes_.size())));
            row.appendChunk("皮肤文件", skinBytes_);
        });
    });
    if (stored) platform::MsgBox(QStringLiteral("设置已保存"), kNotice, kNoticeTitle);
}

void SettingsPage::Check4_Click() {
    if (check4_->value() != 1) return;
    if (platform::MsgBox(QStringLiteral("点击此项将初始化系统内除用户信息以外的全部数据！是否继续？"),
                         platform::MsgStyle::Question | platform::MsgStyle::YesNo,
                         QStringLiteral("系统提示")) != platform::MsgResult::Yes) {
        check4_->setValue(0);
        return;
    }
    auto& data = form_.Adodc1();
    const bool done = runOrShowFailure(QStringLiteral("初始化数据"), [&] {
        data.setConnectionString(store::connectionString());
        store::AtomicBatch batch(data.connectionString());
        for (const char* table : kInitialisedTables) pointAt(data, table).deleteAll();
        batch.commit();
    });
    if (done) platform::MsgBox(QStringLiteral("初始化完毕"), kNotice, kNoticeTitle);
}

void SettingsPage::Check3_Click() {
    // The dialog gets a callback that unticks the box; the QPointer turns null if the box is
    // destroyed first, so a late call does nothing.
    if (check3_->value() == 1) showBulkDelete([check = QPointer<platform::CheckBox>(check3_)] {
            if (check) check->setValue(0);
        });
    else unloadBulkDelete();
}

void SettingsPage::Option14_Click() { showBackupRestore(Form13::Mode::Backup); }

void SettingsPage::Option16_Click() { showBackupRestore(Form13::Mode::Restore); }

}  // namespace shell
