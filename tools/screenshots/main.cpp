// Renders the login window, the main window on each of its pages and the views that need a
// look (tools/screenshots/ledger_views.h) to PNG files, over a fresh data.dll in a temporary
// application folder with a 100k-record expense ledger. Offscreen unless QT_QPA_PLATFORM says
// otherwise: under Xvfb with a window manager, QT_QPA_PLATFORM=xcb takes the pictures from the
// screen, title bars included.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

#include "accounts/borrow_lend_page.h"
#include "app/pages.h"
#include "organizer/diary_file.h"
#include "organizer/reminder_popup.h"
#include "platform/flexgrid.h"
#include "platform/fonts.h"
#include "platform/instance.h"
#include "platform/media_player.h"
#include "platform/msgbox.h"
#include "platform/qt_translations.h"
#include "shell/clock.h"
#include "shell/main_window.h"
#include "shell/login_window.h"
#include "shell/nav_table.h"
#include "shell/program_end.h"
#include "store/connection.h"
#include "store/data_control.h"
#include "store/date_text.h"
#include "store/jet/database.h"
#include "store/password_hash.h"
#include "store/paths.h"
#include "store/schema.h"
#include "tools/screenshots/expense_ledger.h"
#include "tools/screenshots/ledger_views.h"
#include "tools/screenshots/picture.h"

namespace {

// Appends one row to the table through a data control of its own. Values go in by position:
// texts[i] lands in column i, so each list must follow the table's column order, and columns past
// the end of the list are not set here.
void addRow(const std::string& table, const std::vector<std::string>& texts) {
    store::DataControl data;
    data.setConnectionString(store::connectionString());
    data.setRecordSource(table);
    data.refresh();
    auto& records = data.recordset();
    records.addNew();
    for (size_t i = 0; i < texts.size(); ++i) records.setText(i, texts[i]);
    records.update();
}

// A user and some records of this month and the last, so that the desktop has figures.
void fillSampleData() {
    addRow("yhb", {"admin", store::hashPassword("secret"), "1"});
    const QDate today = shell::today();
    const auto day = [](QDate d) { return QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day()).toStdString(); };
    const std::string now = day(today), before = day(today.addMonths(-1));
    addRow("srb", {"1", now, "工资", "本人", "8500", "工资卡", "", "1"});
    addRow("srb", {"2", before, "工资", "本人", "8200", "工资卡", "", "2"});
    addRow("zcb", {"1", now, "餐饮", "本人", "1260.5", "现金", "", "1"});
    addRow("zcb", {"2", before, "交通", "本人", "310", "现金", "", "2"});
    addRow("ysb", {now, "餐饮", "1500", "", "1"});
    addRow("ysb", {now, "交通", "300", "地铁月票", "2"});
    addRow("jrb", {"现金", before, "2000", "0", "2000", "张三", "本人", "", "1"});
    addRow("jrb", {"工资卡", now, "800", "300", "500", "王五", "本人", "月底还", "2"});
    addRow("jcb", {"现金", now, "500", "0", "500", "本人", "李四", "", "1"});
    addRow("jcb", {"支付宝", before, "1200.5", "200", "1000.5", "本人", "赵六", "", "2"});
    addRow("zhb", {"工资卡", "1000", "8500", "1260.5", "0", "500", "0", "0", "7739.5", "", "1"});
    addRow("zhb", {"现金", "200", "0", "310", "2000", "0", "300", "0", "2190", "零用", "2"});
    addRow("zcflb", {"餐饮", "早餐", "zc"});
    addRow("zcflb", {"餐饮", "午餐", "wc"});
    addRow("zcflb", {"交通", "公交", "gj"});
    addRow("rcb", {now, "1", now, "9 30", "给妈妈打电话", "音乐1", "1"});
    addRow("rcb", {now, "2", now, "18 0", "取快递", "音乐2", "2"});
    QDir().mkpath(QString::fromStdString(organizer::diaryFolder()));
    addRow("rjb", {before, "搬家"});
    organizer::writeDiaryFile(QStringLiteral("搬家"), QStringLiteral("今天搬进了新家。\n阳台朝南，冬天也有太阳。"));
    addRow("rjb", {now, "第一场雪"});
    organizer::writeDiaryFile(QStringLiteral("第一场雪"), QStringLiteral("早上起来，窗外一片白。\n下午和朋友去公园堆了雪人。\n晚上喝了热汤。"));
}

bool save(QWidget* window, const QDir& out, const QString& name) {
    QApplication::processEvents();  // the grids show the rows they were given
    const bool ok = screenshots::savePicture(window, out.filePath(name));
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(out.filePath(name)));
    return ok;
}

// The diary page in find mode, the second entry's body shown.
bool saveDiaryFound(QWidget* main, const QDir& out) {
    main->findChild<QAbstractButton*>(QStringLiteral("Option5"))->click();
    QApplication::processEvents();  // the grid shows the rows it was given
    auto* grid = main->findChild<platform::FlexGrid*>(QStringLiteral("ms8"));
    grid->setRow(2);
    grid->setCol(2);
    emit grid->Click();
    QApplication::processEvents();
    return save(main, out, QStringLiteral("main-8-Frame10-find.png"));
}

// The schedule page listing today's entries under its confirmed settings, and the reminder
// pop-up of the first of them.
bool saveSchedule(shell::Form2* main, const QDir& out) {
    main->navigate(23);
    main->findChild<QAbstractButton*>(QStringLiteral("Command27"))->click();
    main->findChild<QLineEdit*>(QStringLiteral("Text4"))->setText(QString::fromStdString(store::dateText(shell::todayValue())));
    main->findChild<QComboBox*>(QStringLiteral("Combo3"))->setEditText(QStringLiteral("9"));
    main->findChild<QComboBox*>(QStringLiteral("Combo4"))->setEditText(QStringLiteral("30"));
    main->findChild<QAbstractButton*>(QStringLiteral("Command29"))->click();
    bool ok = save(main, out, QStringLiteral("main-23-Frame17-today.png"));
    organizer::Form6::showWith({QStringLiteral("音乐1"), QStringLiteral("给妈妈打电话")},
                               main->findChild<platform::MediaPlayer*>(QStringLiteral("MM1")), {});
    ok &= save(organizer::Form6::current(), out, QStringLiteral("popup-Form6.png"));
    organizer::Form6::closeCurrent();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    QDir().mkpath(out.path());

    QTemporaryDir folder;
    platform::setInstanceKey(folder.path());  // not a second copy of a running program
    platform::installChineseFonts();
    platform::installQtChineseTranslations();
    platform::ScopedMsgResponder boxes;  // every box answered with its first button
    shell::setProgramEndHandler([] {});
    app::wirePages();
    jet::Database::create(folder.filePath("data.dll").toStdString(), store::schemaTables());
    screenshots::addExpenseLedger(folder.filePath("data.dll").toStdString(), 100000, 24);
    store::setApplicationFolder(folder.path().toStdString());
    fillSampleData();

    bool ok = true;
    shell::Form5 login;
    login.Form_Load();
    login.show();
    ok &= save(&login, out, QStringLiteral("login.png"));
    login.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("secret"));
    login.Label1_Click();
    shell::Form2* main = login.mainWindow();
    if (!main) {
        std::fprintf(stderr, "the login failed\n");
        return 1;
    }
    for (const auto& entry : shell::kNavTable) {
        main->navigate(entry.code);
        ok &= save(main, out, QStringLiteral("main-%1-%2.png").arg(entry.code).arg(QString::fromUtf8(entry.frame.data(), int(entry.frame.size()))));
    }
    main->navigate(8);
    ok &= saveDiaryFound(main, out);
    ok &= saveSchedule(main, out);
    // The application icon opens the borrow/lend page on money borrowed.
    if (auto* loans = dynamic_cast<accounts::BorrowLendPage*>(main->page(QStringLiteral("Frame6")))) {
        loans->Image1_Click();
        ok &= save(main, out, QStringLiteral("main-1-Frame6-borrowed.png"));
    }
    ok &= screenshots::takeLedgerViews(main, out);
    main->navigate(24);
    delete main;
    store::closeAllDatabases();
    return ok ? 0 : 1;
}
