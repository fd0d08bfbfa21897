// Form13, the backup and restore window.
#include "shell/backup_restore_window.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSaveFile>

#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/store_failure.h"
#include "store/connection.h"
#include "store/header_guard.h"
#include "store/jet/error.h"
#include "store/jet/file_header.h"
#include "store/jet/pager.h"
#include "store/paths.h"

namespace shell {

namespace {

const QString kBackupCaption = QStringLiteral("开始备份");
const QString kRestoreCaption = QStringLiteral("开始还原");
const QString kFilter = QStringLiteral("*.dat|*.dat");
constexpr qint64 kStep = 64 * 1024;

QPointer<Form13>& slot() {
    static QPointer<Form13> form;
    return form;
}

// Page 0 of a Jet 4.0 file, whatever its header guard holds (a copy taken after an orderly
// exit reads 00 00 there).
bool isJet4Database(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray page0 = file.read(4096);
    if (page0.size() < 4096) return false;
    page0[1] = 1;
    page0[2] = 0;
    try {
        jet::detail::checkHeader(reinterpret_cast<const uint8_t*>(page0.constData()), path.toStdString());
        return true;
    } catch (const jet::Error&) {
        return false;
    }
}

// Copies source into a temporary file beside target and renames it over target, so that
// target is either whole as before or whole as the source. The bar's value follows the
// bytes copied. An error text on failure, else empty.
QString copyReplacing(const QString& source, const QString& target, QProgressBar* bar) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return in.errorString();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) return out.errorString();
    qint64 copied = 0;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kStep);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) return in.errorString();
        if (out.write(chunk) != chunk.size()) return out.errorString();
        copied += chunk.size();
        bar->setValue(int(copied));
    }
    if (!out.commit()) return out.errorString();
    return {};
}

}  // namespace

Form13::Form13() {
    setObjectName(QStringLiteral("Form13"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFont(platform::songTi(9));
    setFixedSize(platform::twipsToPixels(6120, 2925));

    frame1_ = new platform::Frame(this, QStringLiteral("Frame1"));
    platform::placeTwips(frame1_, 300, 360, 5355, 2085);
    label1_ = new platform::Label(frame1_, QStringLiteral("Label1"));
    platform::placeTwips(label1_, 480, 300, 4605, 855);
    pro1_ = new QProgressBar(frame1_);
    pro1_->setObjectName(QStringLiteral("Pro1"));
    pro1_->setRange(0, 100);
    pro1_->setValue(0);
    pro1_->setTextVisible(false);
    platform::placeTwips(pro1_, 150, 1740, 4005, 255);
    command1_ = new platform::CommandButton(frame1_, QStringLiteral("Command1"));
    platform::placeTwips(command1_, 4350, 1740, 855, 285);
    connect(command1_, &QPushButton::clicked, this, &Form13::Command1_Click);
}

void Form13::setMode(Mode mode) {
    const bool backup = mode == Mode::Backup;
    const QString caption = backup ? QStringLiteral("数据备份") : QStringLiteral("数据还原");
    frame1_->setTitle(caption);
    label1_->setText(backup ? QStringLiteral("备份说明：文件备份是将现有记录数据额外存储一分，当数据需要还原时，可以还原数据。")
                            : QStringLiteral("数据还原说明：数据还原后，备份的数据将覆盖当前数据，系统将显示备份的数据。"));
    command1_->setText(backup ? kBackupCaption : kRestoreCaption);
    setWindowTitle(caption);
}

void Form13::Command1_Click() {
    if (command1_->text() == kRestoreCaption) copy(Mode::Restore);
    else if (command1_->text() == kBackupCaption) copy(Mode::Backup);
}

void Form13::copy(Mode mode) {
    const bool restore = mode == Mode::Restore;
    if (platform::MsgBox(restore ? QStringLiteral("请指定要还原的数据库备份文件所在的位置。")
                                 : QStringLiteral("请指定数据库备份的位置。"),
                         platform::MsgStyle::OKCancel, restore ? QStringLiteral("还原提示") : QStringLiteral("备份提示")) !=
        platform::MsgResult::OK)
        return;
    const auto chosen = platform::ShowOpen(this, kFilter);
    if (!chosen || chosen->isEmpty()) return;
    pro1_->show();
    if (restore) restoreFrom(*chosen);
    else backupTo(*chosen);
}

void Form13::restoreFrom(const QString& source) {
    const QFileInfo info(source);
    const qint64 length = info.isFile() ? info.size() : 0;
    pro1_->setMaximum(int(length + 5));
    QString failure;
    if (!info.isFile())
        failure = QStringLiteral("所选的文件不存在。");
    else if (length == 0)
        failure = QStringLiteral("所选的文件是空的。");
    else if (!isJet4Database(source))
        failure = QStringLiteral("所选的文件不是本系统的数据库备份文件。");
    else
        failure = replaceDatabase(source);
    pro1_->hide();
    pro1_->setValue(0);
    if (!failure.isEmpty())
        showFailure(QStringLiteral("还原"), failure);
    else
        platform::MsgBox(QStringLiteral("还原完毕。"), platform::MsgStyle::OKOnly);
}

// Nothing read from the old file may be written into the new one: every open database (with
// its cached pages) goes first, and a journal of the old file too.
QString Form13::replaceDatabase(const QString& source) {
    store::closeAllDatabases();
    const std::string database = store::databasePath();
    QFile::remove(QString::fromStdString(jet::detail::journalPath(database)));
    const QString failure = copyReplacing(source, QString::fromStdString(database), pro1_);
    if (failure.isEmpty()) {
        QFile restored(QString::fromStdString(database));
        if (restored.open(QIODevice::ReadOnly) && restored.read(3).mid(1) == QByteArray(2, '\0'))
            store::writeHeaderGuard(1);  // the program runs: the file must open
    }
    try {
        store::sharedDatabase(store::connectionString());
    } catch (const std::exception&) {
        // The next page that opens reports it.
    }
    return failure;
}

void Form13::backupTo(const QString& target) {
    const QString database = QString::fromStdString(store::databasePath());
    const qint64 length = QFileInfo(database).size();
    pro1_->setMaximum(int(length + 5));
    QString failure;
    // Replacing data.dll by a copy of itself would leave the open database on the old file.
    if (QFileInfo(target).canonicalFilePath() == QFileInfo(database).canonicalFilePath())
        pro1_->setValue(int(length));
    else
        failure = copyReplacing(database, target, pro1_);
    pro1_->hide();
    pro1_->setValue(0);
    if (!failure.isEmpty())
        showFailure(QStringLiteral("备份"), failure);
    else
        platform::MsgBox(QStringLiteral("备份完成。"), platform::MsgStyle::OKOnly);
}

Form13* backupRestoreForm() { return slot(); }

Form13* showBackupRestore(Form13::Mode mode) {
    if (!slot()) slot() = new Form13();
    slot()->show();
    slot()->setMode(mode);
    return slot();
}

}  // namespace shell
