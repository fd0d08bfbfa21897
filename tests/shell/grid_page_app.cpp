/*
 * Puts the real main window over a temporary application folder and drives its users page the way
 * a user would. The constructor stores the admin and shows the window; openPage must run before a
 * test touches grid or box, which are null until then.
 */
#include "grid_page_app.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <unistd.h>

#include "platform/flexgrid.h"
#include "platform/instance.h"
#include "shell/main_window.h"
#include "support/qt_widget_driver.h"

namespace qhtest {

UsersPageTest::UsersPageTest(const std::vector<jet::TableSpec>& tables, bool hashedAdmin) : app(tables) {
    // The process id keeps test processes that run side by side from using the same key.
    platform::setInstanceKey(QStringLiteral("grid-page-tests-%1").arg(getpid()));
    if (hashedAdmin)
        app.addUser("admin", "secret");
    else
        app.addClearTextUser("admin", "secret");
    main = std::make_unique<shell::Form2>();
    main->show();
    main->activateWindow();
    QApplication::processEvents();
}

// Form2 is a complete type here but only declared in the header, and unique_ptr needs the complete
// type to delete the window.
UsersPageTest::~UsersPageTest() { main.reset(); }

void UsersPageTest::openPage() {
    main->navigate(4);
    grid = main->findChild<platform::FlexGrid*>(QStringLiteral("ms5"));
    box = main->findChild<QLineEdit*>(QStringLiteral("tx5"));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(box, nullptr);
    QApplication::processEvents();
}

void UsersPageTest::press(const char* button) {
    auto* found = main->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(found, nullptr) << button;
    found->click();
}

void UsersPageTest::backgroundClick() { clickAtTwips(main.get(), 6000, 1560); }

void UsersPageTest::frameClick() {
    clickAtTwips(main->findChild<QWidget*>(QStringLiteral("Frame7")), 6000, 400);
}

}  // namespace qhtest
