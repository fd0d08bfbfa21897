#include "settings_fixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include "dialogs/input_dialogs.h"
#include "shell/main_window.h"
#include "shell/frame_page.h"
#include "shell/page_dialogs.h"
#include "shell/settings_page.h"
#include "store/data_control.h"
#include "store/paths.h"
#include "store/connection.h"

namespace qhtest {

SettingsTest::SettingsTest() {
    shell::clearRegisteredPages();
    shell::registerPage(QStringLiteral("Frame16"),
                        [](shell::Form2& form) { return std::make_unique<shell::SettingsPage>(form); });
    dialogs::installDialogHooks();
}

SettingsTest::~SettingsTest() {
    // The window is destroyed while its pages' dialog hooks are still installed. The registry and
    // hooks are global and are emptied for the next test.
    main.reset();
    dialogs::unloadCalendar();
    shell::clearRegisteredPages();
    shell::pageDialogHooks() = {};
}

shell::SettingsPage& SettingsTest::openSettings() {
    // A window that a test has already opened is kept, so calling this again only returns to the
    // page.
    if (!main) openMainWindow();
    main->navigate(7);
    page = dynamic_cast<shell::SettingsPage*>(main->page(QStringLiteral("Frame16")));
    EXPECT_NE(page, nullptr);
    return *page;
}

void SettingsTest::tick(const char* box, bool ticked) {
    control<platform::CheckBox>(main.get(), QString::fromLatin1(box))->setValue(ticked ? 1 : 0);
}

void SettingsTest::addNamedPicture(const std::string& table, const std::string& name, const QByteArray& bytes) {
    store::DataControl data;
    data.setConnectionString(store::connectionString());
    data.setRecordSource(table);
    data.refresh();
    auto& records = data.recordset();
    records.addNew();
    records.setValue(0, jet::Value(name));
    records.setValue(1, jet::Value(int64_t(bytes.size())));
    // The size column gets the plain length, and the blob gets one zero byte more, the same layout
    // that the picture forms store.
    jet::Bytes blob(bytes.begin(), bytes.end());
    blob.push_back(0);
    records.appendChunk(2, blob);
    records.update();
}

void SettingsTest::clearTable(const std::string& table) {
    store::DataControl data;
    data.setConnectionString(store::connectionString());
    data.setRecordSource(table);
    data.refresh();
    auto& records = data.recordset();
    if (records.recordCount() == 0) return;
    // Each row is deleted while it is current, and moveNext then steps on from its place.
    for (records.moveFirst(); !records.eof(); records.moveNext()) records.deleteCurrent();
}

std::vector<std::vector<std::string>> SettingsTest::rows(const std::string& table) const {
    store::DataControl data;
    data.setConnectionString(store::connectionString());
    data.setRecordSource(table);
    data.refresh();
    auto& records = data.recordset();
    std::vector<std::vector<std::string>> all;
    if (records.recordCount() == 0) return all;
    for (records.moveFirst(); !records.eof(); records.moveNext()) {
        std::vector<std::string> row;
        for (size_t i = 0; i < records.fieldCount(); ++i) row.push_back(records.text(i));
        all.push_back(row);
    }
    return all;
}

std::map<std::string, std::vector<std::vector<std::string>>> SettingsTest::everyTable() const {
    std::map<std::string, std::vector<std::vector<std::string>>> all;
    // Takes every table by name, so two snapshots can be compared to show that nothing else
    // changed.
    for (const auto& name : store::sharedDatabase(store::connectionString()).tableNames()) all[name] = rows(name);
    return all;
}

QStringList SettingsTest::boxTexts() const {
    QStringList texts;
    for (const auto& box : boxes.boxes()) texts << box.text;
    return texts;
}

QByteArray fileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void writeFile(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    // A failed assertion leaves only this function, so the calling test goes on. An existing file
    // is overwritten.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// PNG is lossless, so the colour survives exactly.
QByteArray pictureBytes(const QColor& colour, int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace qhtest
