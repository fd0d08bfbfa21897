// Form2, the main window: its load and its orderly exit.
#include <QDir>
#include <QFile>

#include "platform/instance.h"
#include "platform/msgbox.h"
#include "platform/tray.h"
#include "platform/twips.h"
#include "platform/window_region.h"
#include "shell/clock.h"
#include "shell/desktop_page.h"
#include "shell/main_window.h"
#include "shell/nav_table.h"
#include "shell/page_dialogs.h"
#include "shell/picture_file.h"
#include "shell/program_end.h"
#include "store/convert.h"
#include "store/date_text.h"
#include "store/header_guard.h"
#include "store/paths.h"

namespace shell {

namespace {

void tick(QWidget* root, const char* name) {
    if (auto* box = root->findChild<platform::CheckBox*>(QString::fromLatin1(name))) box->setValue(1);
}

bool firstRowTrue(store::DataControl& data, const std::string& sql, const std::string& field) {
    data.setRecordSource(sql);
    data.refresh();
    auto& rows = data.recordset();
    if (rows.recordCount() == 0) return false;
    rows.moveFirst();
    return store::isTrue(rows.value(field));
}

}  // namespace

bool Form2::Form_Load() {
    Adodc1().setConnectionString(store::connectionString());
    if (platform::PrevInstance()) {
        platform::MsgBox(QStringLiteral("程序已经运行，程序可能已经最小化到左下角或系统托盘！"), 0);
        EndProgram();
        return false;
    }
    const QString diary = QString::fromStdString(store::applicationPath("mydiary"));
    if (!QDir(diary).exists()) QDir().mkpath(diary);
    if (auto* check5 = findChild<QWidget*>(QStringLiteral("Check5"))) check5->hide();
    activeNavCode_ = 24;
    platform::setWindowRegion(this, platform::polygonRegion(platform::cutCornersPolygon(
                                        platform::twipsToPixelsX(platform::widthTwips(this)),
                                        platform::twipsToPixelsY(platform::heightTwips(this)))));
    store::writeHeaderGuard(1);
    // Wherever the window manager would put it, the whole window is on the screen.
    platform::centreOnScreen(this);
    show();

    // The desktop page.
    paintNavigationLabels();
    auto* strip = findChild<QWidget*>(QStringLiteral("Picture3"));
    platform::placeTwips(strip, 120, platform::topTwips(strip), 11655, platform::heightTwips(strip));
    const auto* desktop = navEntry(24);
    platform::placeTwips(frame(QStringLiteral("Frame13")), desktop->frameRect.left, desktop->frameRect.top,
                         desktop->frameRect.width, desktop->frameRect.height);
    for (auto& [name, f] : frames_)
        if (name != QStringLiteral("Frame13")) f->hide();
    frame(QStringLiteral("Frame13"))->show();

    timer1_->start(1000);
    findChild<QLabel*>(QStringLiteral("Label16"))
        ->setText(QStringLiteral("系统时间：") + QString::fromStdString(store::dateText(todayValue())));
    Timer1_Timer();

    applySettingsAtLoad();
    applyPictures();
    desktop_->computeMonthTotals();
    desktop_->listTodaysSchedule();
    return true;
}

void Form2::applySettingsAtLoad() {
    auto& data = Adodc1();
    data.setRecordSource("select 日程提醒 from txb");
    data.refresh();
    if (data.recordset().recordCount() == 1) {
        data.recordset().moveFirst();
        if (store::isTrue(data.recordset().value("日程提醒"))) {
            tick(this, "Check1");
            tick(this, "Check8");
            timer2_->start(1000);
        }
    }
    if (firstRowTrue(data, "select 最小化到托盘 from systuopanb", "最小化到托盘")) {
        tick(this, "Check7");
        moveToTray();
    }
}

void Form2::applyPictures() {
    auto& data = Adodc1();
    data.setRecordSource("select * from 皮肤选择 ");
    data.refresh();
    if (data.recordset().recordCount() > 0) {
        data.recordset().moveFirst();
        const QPixmap skin = loadExtractedPicture(data.recordset(), "文件大小", "皮肤文件", "pf.jpg");
        if (!skin.isNull()) platform::setBackgroundPicture(this, skin);
    }
    data.setRecordSource("select * from 主界面");
    data.refresh();
    if (data.recordset().recordCount() > 0) {
        data.recordset().moveFirst();
        const QPixmap picture = loadExtractedPicture(data.recordset(), "大小", "文件", "zjm.jpg");
        if (!picture.isNull()) desktop_->setPicture(picture);
    }
}

bool Form2::traySettingOn() {
    return firstRowTrue(Adodc1(), "select 最小化到托盘 from systuopanb", "最小化到托盘");
}

void Form2::Image3_Click() {
    ClosePageDialogs();
    for (const char* name : {"pf.jpg", "zjm.jpg", "dlpf.jpg"})
        QFile::remove(QString::fromStdString(store::applicationPath(name)));
    store::writeHeaderGuard(0);
    EndProgram();
}

}  // namespace shell
