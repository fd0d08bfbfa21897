#pragma once
// A fresh application folder holding a new data.dll of the program's schema (or of other
// tables, as a file written before). While the object lives, the store's application folder
// points at it.
#include <filesystem>
#include <string>
#include <vector>

#include "store/jet/database.h"
#include "store/schema.h"
#include "support/temp_dir.h"

namespace qhtest {

// The program's tables without the one named, as in a damaged or foreign file.
std::vector<jet::TableSpec> schemaTablesWithout(const std::string& table);

class AppFolder {
public:
    explicit AppFolder(const std::vector<jet::TableSpec>& tables = store::schemaTables());
    ~AppFolder();
    AppFolder(const AppFolder&) = delete;
    AppFolder& operator=(const AppFolder&) = delete;

    const std::filesystem::path& path() const { return dir_.path(); }
    std::string file(const std::string& name) const { return (dir_.path() / name).string(); }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir_.path() / name); }
    std::filesystem::path dataFile() const { return dir_.path() / "data.dll"; }

    // data.dll made anew with these tables, the open databases closed first, as when another
    // file is put in its place while the program runs.
    void replaceDatabase(const std::vector<jet::TableSpec>& tables);

    // One record, its fields' texts in stored order (converted as a grid save converts them);
    // fewer texts than fields leave the rest empty.
    void addRow(const std::string& table, const std::vector<std::string>& texts);
    // A login user whose password is stored hashed, or as the clear text of older files.
    void addUser(const std::string& name, const std::string& password);
    void addClearTextUser(const std::string& name, const std::string& password);
    // A picture blob row of a picture table (size field, then bytes and one zero byte).
    void addPicture(const std::string& table, const std::vector<uint8_t>& bytes);
    // Every record of a table deleted.
    void clearTable(const std::string& table);

    size_t rowCount(const std::string& table) const;
    // The texts of one field of every record of a table, in stored order.
    std::vector<std::string> column(const std::string& table, const std::string& field) const;
    // Every record's fields as text, in stored order.
    std::vector<std::vector<std::string>> records(const std::string& table) const;

    // The 16-bit header guard at file offsets 1 and 2 of data.dll.
    int headerGuard() const;
    void setHeaderGuard(int value);

private:
    TempDir dir_;
    std::string previousFolder_;
};

}  // namespace qhtest
