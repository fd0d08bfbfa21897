#pragma once
// What the organizer's window tests share: a fresh application folder holding a new data.dll,
// the main window with the real settings and organizer pages
// and the real calendar, message boxes answered by a responder, and the program's clock
// following a virtual time that the test moves on (the timers tick in it).
#include <QAbstractButton>
#include <QDateTime>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "platform/msgbox.h"
#include "platform/timer.h"
#include "shell/main_window.h"
#include "support/app_folder.h"
#include "support/qt_widget_driver.h"

namespace organizer {
class SchedulePage;
}

namespace qhtest {

class OrganizerTest : public ::testing::Test {
protected:
    OrganizerTest();
    ~OrganizerTest() override;

    // The virtual time begins at this moment (2011-12-7 10:30 unless set before the window
    // is made).
    void startTimeAt(const QDateTime& moment);
    platform::ScopedVirtualTime& time() { return *time_; }
    // Runs the timers up to the moment, given as a time of today ("9:05:20.5").
    void runTo(const QString& timeOfDay);
    void runTo(const QDateTime& moment);

    // The main window made and loaded as a good login does.
    shell::Form2& openMainWindow();
    // The main window (loaded when not yet), then Label23_Click.
    organizer::SchedulePage& openSchedule();
    organizer::SchedulePage& schedule();

    template <class T = QWidget>
    T* control(const QString& name) {
        T* found = main->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // A button clicked or a box ticked by the user.
    void press(const QString& name) { control<QAbstractButton>(name)->click(); }

    // An rcb record: 设置日期, 日程号, 日程日期, 提醒时间, 日程内容, 提醒音乐, 区别.
    void addEntry(const std::string& date, const std::string& time, const std::string& content,
                  const std::string& music = "音乐1");
    void setRemindFlag(bool on);
    // The built-in music files 音乐1.wav to 音乐5.wav put into the application folder.
    void putBuiltInMusic();

    AppFolder folder;
    platform::ScopedMsgResponder boxes;
    std::unique_ptr<shell::Form2> main;

private:
    std::unique_ptr<platform::ScopedVirtualTime> time_;
};

}  // namespace qhtest
