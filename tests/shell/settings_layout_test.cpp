// The settings page, the bulk-delete dialog, the backup and restore window in both modes and
// the skin maintenance form show their controls whole: none cut by an edge, none under
// another, every caption fitting its control.
#include <QApplication>
#include <gmock/gmock.h>

#include "settings_fixture.h"
#include "shell/backup_restore_window.h"
#include "shell/bulk_delete_dialog.h"
#include "shell/main_window.h"
#include "shell/picture_store_form.h"
#include "shell/settings_page.h"
#include "support/qt_layout_check.h"

namespace qhtest {
namespace {

void expectWhole(QWidget* window, const char* view) {
    QApplication::processEvents();
    EXPECT_THAT(layoutFaults(window), ::testing::IsEmpty()) << view;
}

class SettingsLayout : public SettingsTest {};

TEST_F(SettingsLayout, SettingsPageAndItsWindowsShowTheirControlsWhole) {
    addNamedPicture("软件皮肤", "晴禾青", pictureBytes(Qt::cyan));
    openSettings();
    tick("Check10", true);
    expectWhole(main.get(), "settings page with the skin list");

    tick("Check3", true);
    expectWhole(shell::bulkDeleteForm(), "bulk-delete dialog");
    shell::bulkDeleteForm()->close();

    control<platform::OptionButton>(main.get(), "Option14")->setValue(true);
    expectWhole(shell::backupRestoreForm(), "backup window");
    control<platform::OptionButton>(main.get(), "Option16")->setValue(true);
    expectWhole(shell::backupRestoreForm(), "restore window");
    shell::backupRestoreForm()->close();

    shell::PictureStoreForm form8(shell::kForm8Design);
    form8.show();
    expectWhole(&form8, "skin maintenance form");
}

}  // namespace
}  // namespace qhtest
