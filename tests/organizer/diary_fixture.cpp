#include "diary_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "dialogs/input_dialogs.h"
#include "organizer/diary_page.h"
#include "organizer/organizer_pages.h"
#include "platform/flexgrid.h"
#include "platform/fonts.h"
#include "platform/instance.h"
#include "shell/clock.h"
#include "shell/main_window.h"
#include "shell/page_dialogs.h"
#include "shell/program_end.h"
#include "shell/settings_page.h"
#include "store/connection.h"

namespace qhtest {

DiaryTest::DiaryTest() {
    platform::setInstanceKey(QStringLiteral("organizer-tests-%1").arg(getpid()));
    platform::PrevInstance();
    platform::installChineseFonts();
    shell::setFixedNow(QDateTime(QDate(2011, 12, 7), QTime(10, 30)));
    shell::setProgramEndHandler([] {});
    dialogs::setCalendarToday([] { return QDate(2011, 12, 7); });
    dialogs::installDialogHooks();
    organizer::registerOrganizerPages();
    shell::registerPage(QStringLiteral("Frame16"),
                        [](shell::Form2& form) { return std::make_unique<shell::SettingsPage>(form); });
    main = std::make_unique<shell::Form2>();
    EXPECT_TRUE(main->Form_Load());
}

DiaryTest::~DiaryTest() {
    shell::ClosePageDialogs();
    main.reset();
    QApplication::processEvents();
    store::closeAllDatabases();
    shell::setProgramEndHandler({});
    shell::setFixedNow(std::nullopt);
}

organizer::DiaryPage& DiaryTest::page() {
    return *dynamic_cast<organizer::DiaryPage*>(main->page(QStringLiteral("Frame10")));
}

platform::FlexGrid* DiaryTest::ms8() { return control<platform::FlexGrid>(QStringLiteral("ms8")); }
QLineEdit* DiaryTest::tx9() { return control<QLineEdit>(QStringLiteral("tx9")); }
QPlainTextEdit* DiaryTest::tx8() { return control<QPlainTextEdit>(QStringLiteral("tx8")); }

void DiaryTest::press(const QString& name) { control<QAbstractButton>(name)->click(); }

void DiaryTest::openDiary() { main->navigate(8); }

void DiaryTest::writeEntry(const QString& date, const QString& title, const QString& body) {
    clickCell(ms8(), 1, 1);
    tx9()->clear();
    typeText(tx9(), date);
    pressKey(tx9(), Qt::Key_Return);
    tx9()->clear();
    typeText(tx9(), title);
    pressKey(tx9(), Qt::Key_Return);
    tx8()->setPlainText(body);
}

void DiaryTest::saveEntry(const QString& date, const QString& title, const QString& body) {
    press(QStringLiteral("Command22"));
    writeEntry(date, title, body);
    press(QStringLiteral("Command24"));
}

void DiaryTest::findEntry(int row) {
    press(QStringLiteral("Option5"));
    clickCell(ms8(), row, 2);
}

std::filesystem::path DiaryTest::diaryFile(const std::string& title) const {
    return folder.path() / "mydiary" / (title + ".dll");
}

std::string DiaryTest::readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void DiaryTest::writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string DiaryTest::iconvFromUtf8(const std::string& text, const std::string& encoding) const {
    const auto source = folder.path() / "iconv-source.txt";
    writeBytes(source, text);
    int status = -1;
    std::string out = runCommand("iconv -f UTF-8 -t " + encoding + " " + shellQuote(source.string()), &status);
    std::filesystem::remove(source);
    EXPECT_EQ(status, 0) << "iconv to " << encoding;
    return out;
}

}  // namespace qhtest
