#pragma once
// What the diary's window tests share: a fresh application folder with a new data.dll, the
// main window with the diary and settings pages made and loaded as a good login loads it
// (which makes mydiary), message boxes answered by a responder and today fixed at 2011-12-7.
#include <QLineEdit>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "platform/msgbox.h"
#include "shell/main_window.h"
#include "support/app_folder.h"
#include "support/qt_widget_driver.h"

class QPlainTextEdit;

namespace organizer {
class DiaryPage;
}
namespace platform {
class FlexGrid;
}

namespace qhtest {

class DiaryTest : public ::testing::Test {
protected:
    DiaryTest();
    ~DiaryTest() override;

    template <class T = QWidget>
    T* control(const QString& name) {
        T* found = main->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    organizer::DiaryPage& page();
    platform::FlexGrid* ms8();
    QLineEdit* tx9();
    QPlainTextEdit* tx8();
    void press(const QString& name);  // a button clicked or an option chosen by the user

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

    AppFolder folder;
    platform::ScopedMsgResponder boxes;
    std::unique_ptr<shell::Form2> main;
};

}  // namespace qhtest
