// Pictures of the settings page, the bulk-delete dialog, the backup and restore window and
// the skin maintenance form, written to <build>/screenshots/settings for a look.
#include <QDir>

#include "settings_fixture.h"
#include "shell/backup_restore_window.h"
#include "shell/main_window.h"
#include "shell/bulk_delete_dialog.h"
#include "shell/picture_store_form.h"
#include "shell/settings_page.h"

namespace qhtest {
namespace {

class SettingsScreenshots : public SettingsTest {
protected:
    void save(QWidget* window, const char* name) {
        const QString out = QStringLiteral(QH_BINARY_DIR "/screenshots/settings");
        QDir().mkpath(out);
        EXPECT_TRUE(window->grab().save(out + "/" + name)) << name;
    }
};

TEST_F(SettingsScreenshots, SettingsPageAndItsWindows) {
    addNamedPicture("软件皮肤", "晴禾青", pictureBytes(Qt::cyan));
    openSettings();
    tick("Check10", true);
    save(main.get(), "settings-page.png");

    tick("Check3", true);
    save(shell::bulkDeleteForm(), "form3.png");
    shell::bulkDeleteForm()->close();

    control<platform::OptionButton>(main.get(), "Option16")->setValue(true);
    save(shell::backupRestoreForm(), "form13.png");
    shell::backupRestoreForm()->close();

    shell::PictureStoreForm form8(shell::kForm8Design);
    form8.show();
    save(&form8, "form8.png");
}

}  // namespace
}  // namespace qhtest
