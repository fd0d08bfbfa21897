#pragma once
// What the window tests of the pages above the frame share: a fresh application folder with
// a new data.dll, the subsystem's pages and the dialogs wired into a main window shown
// offscreen, message boxes answered by a responder and today fixed at 2011-5-20.
#include <QLineEdit>
#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

#include "platform/msgbox.h"
#include "shell/main_window.h"
#include "store/schema.h"
#include "support/app_folder.h"
#include "support/qt_widget_driver.h"

namespace platform {
class FlexGrid;
}

namespace qhtest {

class PageWindowTest : public ::testing::Test {
protected:
    // registerPages make the subsystems' pages known before the main window is built; the
    // data.dll holds `tables` (the program's schema, or that of a file written before).
    explicit PageWindowTest(std::initializer_list<void (*)()> registerPages,
                            const std::vector<jet::TableSpec>& tables = store::schemaTables());
    ~PageWindowTest() override;

    template <class T = QWidget>
    T* control(const QString& name) {
        T* found = main->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    platform::FlexGrid* grid(const QString& name);
    QLineEdit* editor(const QString& name);

    // Text put into an editor, then Enter.
    void typeEnter(QLineEdit* box, const QString& text);
    // A button clicked or an option chosen by the user.
    void press(const QString& name);

    static bool calendarShown();
    static bool calculatorShown();

    AppFolder folder;
    platform::ScopedMsgResponder boxes;
    std::unique_ptr<shell::Form2> main;
};

}  // namespace qhtest
