#pragma once
// What the diary's window tests share: the organizer's test set-up with the main window
// loaded as a good login loads it (which makes mydiary), today 2011-12-7.
#include <QLineEdit>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "organizer_fixture.h"

class QPlainTextEdit;

namespace organizer {
class DiaryPage;
}
namespace platform {
class FlexGrid;
}

namespace qhtest {

class DiaryTest : public OrganizerTest {
protected:
    DiaryTest();

    organizer::DiaryPage& page();
    platform::FlexGrid* ms8();
    QLineEdit* tx9();
    QPlainTextEdit* tx8();

    // The page opened by its navigation label.
    void openDiary();
    // Date and title typed into the grid's one row through the editor (Enter after each),
    // and the body put into tx8.
    void writeEntry(const QString& date, const QString& title, const QString& body = QString());
    // 写日记 already shown: an entry written and 保存日志 clicked.
    void saveEntry(const QString& date, const QString& title, const QString& body = QString());
    // 查找日记, then a click on the title cell of grid row `row`.
    void findEntry(int row);

    std::filesystem::path diaryFile(const std::string& title) const;
    static std::string readBytes(const std::filesystem::path& file);
    static void writeBytes(const std::filesystem::path& file, const std::string& bytes);
    // Text converted by iconv, the system's converter, from UTF-8 into `encoding`.
    std::string iconvFromUtf8(const std::string& text, const std::string& encoding) const;
};

}  // namespace qhtest
