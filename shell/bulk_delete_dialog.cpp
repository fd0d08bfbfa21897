// Form3, the bulk-delete dialog.
#include "shell/bulk_delete_dialog.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>

#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/page_dialogs.h"
#include "shell/store_failure.h"
#include "store/atomic_batch.h"
#include "store/convert.h"
#include "store/paths.h"

namespace shell {

namespace {

const QColor kWhite(255, 255, 255);
const QString kTitle = QStringLiteral("提示");
constexpr int kNotice = platform::MsgStyle::Information;

struct Kind {
    const char* caption;
    const char* table;
    const char* dateField;  // null: every row goes
    const char* deleted;
    const char* nothing;
};

// In the order in which 开始删除 processes them; the first six are Check1(0..5), the last Check2.
constexpr Kind kKinds[] = {
    {"收入记录", "srb", "时间", "收入记录已清空！", "当前收入记录为空！"},
    {"支出记录", "zcb", "时间", "支出记录已清空！", "当前支出记录为空！"},
    {"借入记录", "jrb", "日期", "借入记录已清空", "当前借入记录为空！"},
    {"借出记录", "jcb", "日期", "借出记录已清空", "当前借出记录为空！"},
    {"储蓄账户", "zhb", nullptr, "账户记录已清空", "当前账户记录为空！"},
    {"预算记录", "ysb", "预算时间", "预算记录已清空", "当前预算记录为空！"},
    {"日程提醒记录", "rcb", "日程日期", "日程记录已清空", "当前日程记录为空！"},
};
constexpr int kAccountsIndex = 4;

QPointer<Form3>& slot() {
    static QPointer<Form3> form;
    return form;
}

void notice(const char* text) { platform::MsgBox(QString::fromUtf8(text), kNotice, kTitle); }

// Deletes every record of the recordset as one batch; false when there was none.
bool deleteAll(store::DataControl& data) {
    auto& records = data.recordset();
    if (records.recordCount() == 0) return false;
    store::AtomicBatch batch(data.connectionString());
    records.deleteAll();
    batch.commit();
    return true;
}

}  // namespace

Form3::Form3(std::function<void()> unticked) : unticked_(std::move(unticked)) {
    setObjectName(QStringLiteral("Form3"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("设置-删除"));
    setFont(platform::songTi(9));
    platform::setBackColor(this, kWhite);
    setFixedSize(platform::twipsToPixels(6780, 3975));

    auto* frame1 = new platform::Frame(this, QStringLiteral("Frame1"), QStringLiteral("（删除记录）项目"));
    platform::placeTwips(frame1, 120, 120, 6615, 3735);
    for (int i = 0; i < 6; ++i) {
        check1_[i] = new platform::CheckBox(frame1, QStringLiteral("Check1(%1)").arg(i), QString::fromUtf8(kKinds[i].caption));
        platform::placeTwips(check1_[i], 360, 360 + 480 * i, 1215, 375);
        connect(check1_[i], &platform::CheckBox::Click, this, [this, i] { Check1_Click(i); });
    }
    check2_ = new platform::CheckBox(frame1, QStringLiteral("Check2"), QString::fromUtf8(kKinds[6].caption));
    platform::placeTwips(check2_, 360, 3240, 1575, 255);
    connect(check2_, &platform::CheckBox::Click, this, &Form3::Check2_Click);

    auto* frame2 = new platform::Frame(frame1, QStringLiteral("Frame2"), QStringLiteral("操作说明"));
    platform::placeTwips(frame2, 1920, 480, 4575, 1455);
    auto* label1 = new platform::Label(
        frame2, QStringLiteral("Label1"),
        QStringLiteral("<  删除的记录将无法恢复，请您在确定删除后再进行删除操作，选中需要删除的项目然后在文本框中选择日期，"
                       "点击“确定”按钮在选择日期以前的记录（包括选择的日期）将被删除。>"));
    platform::placeTwips(label1, 240, 240, 4095, 1095);

    label2_ = new platform::Label(frame1, QStringLiteral("Label2"), QStringLiteral("删除日期在"));
    platform::placeTwips(label2_, 1920, 2520, 1335, 255);
    text1_ = new QLineEdit(frame1);
    text1_->setObjectName(QStringLiteral("Text1"));
    platform::placeTwips(text1_, 3120, 2520, 1815, 270);
    connect(platform::mouse(text1_), &platform::MouseEvents::Click, this, &Form3::Text1_Click);
    label3_ = new platform::Label(frame1, QStringLiteral("Label3"), QStringLiteral("以前的记录"));
    platform::placeTwips(label3_, 5160, 2520, 1215, 255);

    auto* command1 = new platform::CommandButton(frame1, QStringLiteral("Command1"), QStringLiteral("开始删除"));
    platform::placeTwips(command1, 5160, 3120, 1095, 375);
    connect(command1, &QPushButton::clicked, this, &Form3::Command1_Click);

    for (QWidget* box : frame1->findChildren<QWidget*>())
        if (qobject_cast<QGroupBox*>(box) || qobject_cast<QCheckBox*>(box)) platform::setBackColor(box, kWhite);
    platform::setBackColor(frame1, kWhite);
}

void Form3::Form_Load() { adodc1_.setConnectionString(store::connectionString()); }

void Form3::closeEvent(QCloseEvent* event) {
    if (slot() == this) slot() = nullptr;
    if (pageDialogHooks().unloadCalendar) pageDialogHooks().unloadCalendar();
    if (unticked_) unticked_();
    event->accept();
}

void Form3::enableDateBox() {
    if (!text1_->isEnabled()) text1_->setEnabled(true);
}

void Form3::Check1_Click(int) {
    enableDateBox();
    const bool accounts = check1_[kAccountsIndex]->value() == 1;
    if (accounts) text1_->clear();
    for (QWidget* w : {static_cast<QWidget*>(text1_), static_cast<QWidget*>(label2_), static_cast<QWidget*>(label3_)})
        w->setVisible(!accounts);
}

void Form3::Check2_Click() { enableDateBox(); }

void Form3::Text1_Click() {
    if (pageDialogHooks().openCalendar) pageDialogHooks().openCalendar(8);
}

void Form3::Command1_Click() {
    if (platform::MsgBox(QStringLiteral("是否确定清空选择的记录？"), platform::MsgStyle::Question | platform::MsgStyle::YesNo,
                         kTitle) != platform::MsgResult::Yes)
        return;
    const QString dateText = text1_->text();
    for (int i = 0; i < 7; ++i) {
        const Kind& kind = kKinds[i];
        if ((i < 6 ? check1_[i] : check2_)->value() != 1) continue;
        std::vector<jet::Value> parameters;
        std::string source = std::string("select * from ") + kind.table;
        if (kind.dateField) {
            if (dateText.isEmpty()) {
                notice("请选择日期！");
                continue;
            }
            const auto date = store::parseDate(dateText.trimmed().toStdString());
            if (!date) {
                notice(kNoDateMessage);
                continue;
            }
            source += std::string(" where ") + kind.dateField + " <= ?";
            parameters.emplace_back(*date);
        }
        try {
            adodc1_.setRecordSource(source, std::move(parameters));
            adodc1_.refresh();
            notice(deleteAll(adodc1_) ? kind.deleted : kind.nothing);
        } catch (const std::exception& error) {
            showStoreFailure(error, QStringLiteral("删除") + QString::fromUtf8(kind.caption));
        }
    }
}

Form3* bulkDeleteForm() { return slot(); }

Form3* showBulkDelete(std::function<void()> unticked) {
    if (!slot()) {
        slot() = new Form3(std::move(unticked));
        slot()->Form_Load();
        platform::centreOnScreen(slot());
    }
    slot()->show();
    slot()->raise();
    return slot();
}

void unloadBulkDelete() {
    if (Form3* form = slot()) form->close();
}

}  // namespace shell
