/*
 * Builds a picture form from a design record and stores one chosen file as a new row of the
 * design's table. The constructor lays out the controls and connects the two buttons: the first
 * puts a path into the path box, the second checks name, path and file in that order and only then
 * turns to the database. The three designs differ in texts, places, table and blob column, while
 * the columns 大小 and 名称 are written whatever the design, so a new design's table needs both.
 */
#include "shell/picture_store_form.h"

#include <QFile>
#include <QLineEdit>

#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "store/paths.h"

namespace shell {

const PictureStoreDesign kForm8Design{
    "Form8", "注入数据库皮肤", true, 6390, 3090, "软件皮肤", "皮肤",
    {"选择图片", 360, 1440, 1095, 375}, {"", 1560, 1440, 3375, 375}, {"......", 5280, 1440, 735, 375},
    {"储存名称", 360, 2400, 975, 255},  {"", 1560, 2400, 3375, 375}, {"储存", 5280, 2400, 735, 375}};

const PictureStoreDesign kForm10Design{
    "Form10", "Form10", false, 7425, 3090, "主界面", "文件",
    {"打开文件", 480, 960, 975, 255}, {"", 1680, 840, 4215, 375}, {"打开", 6240, 840, 975, 375},
    {"名称", 840, 1800, 495, 255},    {"", 1680, 1800, 4215, 375}, {"保存", 6240, 1800, 975, 375}};

const PictureStoreDesign kForm11Design{
    "Form11", "Form11", false, 8445, 3090, "登陆皮肤", "皮肤",
    {"文件", 840, 480, 735, 375},     {"Text1", 1920, 480, 4095, 375}, {"Command1", 6600, 480, 975, 375},
    {"文件名", 840, 1320, 735, 375},  {"Text2", 1920, 1440, 4215, 375}, {"Command2", 6600, 1440, 1095, 375}};

namespace {

const QString kInformation = QStringLiteral("information");

void place(QWidget* control, const PictureStoreDesign::Control& at) {
    platform::placeTwips(control, at.left, at.top, at.width, at.height);
}

// The caption becomes the box's initial text: empty in Form8 and Form10, Text1 and Text2 in
// Form11.
QLineEdit* textBox(QWidget* parent, const char* name, const PictureStoreDesign::Control& at) {
    auto* box = new QLineEdit(QString::fromUtf8(at.caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    place(box, at);
    return box;
}

}  // namespace

// design_ keeps a reference, not a copy, so the design must outlive the form; the three constants
// above do.
PictureStoreForm::PictureStoreForm(const PictureStoreDesign& design, QWidget* parent)
    : QWidget(parent, Qt::Window), design_(design) {
    setObjectName(QString::fromLatin1(design.form));
    setWindowTitle(QString::fromUtf8(design.caption));
    setFont(platform::songTi(9));
    const QSize client = platform::twipsToPixels(design.clientWidth, design.clientHeight);
    // Of the three designs only Form8 is sizable; the others keep their client size.
    if (design.sizable) resize(client);
    else setFixedSize(client);

    place(new platform::Label(this, QStringLiteral("Label1"), QString::fromUtf8(design.label1.caption)), design.label1);
    text1_ = textBox(this, "Text1", design.text1);
    auto* command1 = new platform::CommandButton(this, QStringLiteral("Command1"), QString::fromUtf8(design.command1.caption));
    place(command1, design.command1);
    connect(command1, &QPushButton::clicked, this, &PictureStoreForm::Command1_Click);

    place(new platform::Label(this, QStringLiteral("Label2"), QString::fromUtf8(design.label2.caption)), design.label2);
    text2_ = textBox(this, "Text2", design.text2);
    auto* command2 = new platform::CommandButton(this, QStringLiteral("Command2"), QString::fromUtf8(design.command2.caption));
    place(command2, design.command2);
    connect(command2, &QPushButton::clicked, this, &PictureStoreForm::Command2_Click);
}

void PictureStoreForm::choosePicture() {
    // Without a file from the dialog the path box keeps its text.
    if (const auto file = platform::ShowOpen(this)) text1_->setText(*file);
}

void PictureStoreForm::Command1_Click() { choosePicture(); }

void PictureStoreForm::Command2_Click() {
    if (text2_->text().isEmpty()) {
        platform::MsgBox(QStringLiteral("Box of filename can not be empty!"), platform::MsgStyle::Information, kInformation);
        return;
    }
    // The row is begun only with its picture in hand: no row without one.
    const QString path = text1_->text().trimmed();
    if (path.isEmpty()) {
        platform::MsgBox(QString::fromUtf8(kNoPicturePathMessage), platform::MsgStyle::Information, kInformation);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::MsgBox(QString::fromUtf8(kUnreadablePictureMessage) + path, platform::MsgStyle::Information, kInformation);
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    adodc1_.setConnectionString(store::connectionString());
    adodc1_.setRecordSource(design_.table);
    adodc1_.refresh();
    auto& rows = adodc1_.recordset();
    rows.addNew();
    // 大小 counts the file's bytes alone, while the blob gets one zero byte more: a file of 1000
    // bytes is stored as 大小 1000 with a blob of 1001. A reader must take the picture's length from
    // 大小, not from the blob.
    rows.setValue("大小", jet::Value(int64_t(bytes.size())));
    jet::Bytes blob(bytes.begin(), bytes.end());
    blob.push_back(0);
    rows.appendChunk(design_.blobField, blob);
    rows.setValue("名称", jet::Value(text2_->text().toStdString()));
    rows.update();

    // Yes only opens the file dialog again; the name box keeps its text, and the next row waits
    // for another click on Command2.
    if (platform::MsgBox(QStringLiteral("添加成功！是否继续添加？"), platform::MsgStyle::Question | platform::MsgStyle::YesNo,
                         QStringLiteral("添加提示")) == platform::MsgResult::Yes)
        choosePicture();
}

}  // namespace shell
