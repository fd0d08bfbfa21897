#pragma once
// What the settings page tests share: the main window over a fresh data.dll with the real
// settings page and the real calendar, records and pictures put in and read back through
// the store, and the page's controls found by name.
#include <QByteArray>
#include <QString>
#include <map>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "shell_fixture.h"

namespace shell {
class SettingsPage;
}

namespace qhtest {

class SettingsTest : public ShellTest {
protected:
    SettingsTest();
    ~SettingsTest() override;

    // The main window loaded, then Label7_Click.
    shell::SettingsPage& openSettings();
    void tick(const char* box, bool ticked);  // a check box of the main window

    void addNamedPicture(const std::string& table, const std::string& name, const QByteArray& bytes);
    void clearTable(const std::string& table);
    // Every record of a table, each field as text, in stored order.
    std::vector<std::vector<std::string>> rows(const std::string& table) const;
    // Every table's rows.
    std::map<std::string, std::vector<std::vector<std::string>>> everyTable() const;

    // The texts of the message boxes shown so far.
    QStringList boxTexts() const;

    platform::ScopedFileDialogResponder files;
    shell::SettingsPage* page = nullptr;
};

QByteArray fileBytes(const std::string& path);
void writeFile(const std::string& path, const QByteArray& bytes);
// A small PNG of one colour.
QByteArray pictureBytes(const QColor& colour, int size = 8);

}  // namespace qhtest
