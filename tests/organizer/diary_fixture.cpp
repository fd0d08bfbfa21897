/*
 * Drives the diary page through its controls and handles its files as raw bytes. The constructor
 * opens the main window, and openDiary then shows the page. An entry goes through tx9 into the
 * first row of ms8 and its body into tx8, between the presses of Command22 and Command24;
 * findEntry switches to find mode and clicks a title.
 */
#include "diary_fixture.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <fstream>
#include <sstream>

#include "organizer/diary_page.h"
#include "platform/flexgrid.h"

namespace qhtest {

DiaryTest::DiaryTest() { openMainWindow(); }

organizer::DiaryPage& DiaryTest::page() {
    return *dynamic_cast<organizer::DiaryPage*>(main->page(QStringLiteral("Frame10")));
}

platform::FlexGrid* DiaryTest::ms8() { return control<platform::FlexGrid>(QStringLiteral("ms8")); }
QLineEdit* DiaryTest::tx9() { return control<QLineEdit>(QStringLiteral("tx9")); }
QPlainTextEdit* DiaryTest::tx8() { return control<QPlainTextEdit>(QStringLiteral("tx8")); }

void DiaryTest::openDiary() { main->navigate(8); }

void DiaryTest::writeEntry(const QString& date, const QString& title, const QString& body) {
    clickCell(ms8(), 1, 1);
    tx9()->clear();
    typeText(tx9(), date);
    // Return stores the date and moves tx9 on to the title cell, so the title needs no click of
    // its own.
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
    // The temporary stream is closed at the end of the statement, so the bytes can be read back at
    // once.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string DiaryTest::iconvFromUtf8(const std::string& text, const std::string& encoding) const {
    const auto source = folder.path() / "iconv-source.txt";
    writeBytes(source, text);
    int status = -1;
    std::string out = runCommand("iconv -f UTF-8 -t " + encoding + " " + shellQuote(source.string()), &status);
    // Removed before returning, so that the helper file does not stay in the application folder.
    std::filesystem::remove(source);
    EXPECT_EQ(status, 0) << "iconv to " << encoding;
    return out;
}

}  // namespace qhtest
