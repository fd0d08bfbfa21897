#include "support/app_folder.h"

#include <fstream>

#include "store/connection.h"
#include "store/data_control.h"
#include "store/header_guard.h"
#include "store/password_hash.h"
#include "store/paths.h"

namespace qhtest {

namespace {

// The recordset belongs to the returned control, so callers keep the control in a variable for as
// long as they use its records.
store::DataControl openTable(const std::string& table) {
    store::DataControl data;
    data.setConnectionString(store::connectionString());
    data.setRecordSource(table);
    data.refresh();
    return data;
}

}  // namespace

std::vector<jet::TableSpec> schemaTablesWithout(const std::string& table) {
    std::vector<jet::TableSpec> tables = store::schemaTables();
    std::erase_if(tables, [&](const jet::TableSpec& spec) { return spec.name == table; });
    return tables;
}

// The previous folder is saved in the initialiser, before the body switches to the new one.
AppFolder::AppFolder(const std::vector<jet::TableSpec>& tables) : previousFolder_(store::applicationFolder()) {
    jet::Database::create(dataFile().string(), tables);
    store::setApplicationFolder(dir_.path().string());
}

void AppFolder::replaceDatabase(const std::vector<jet::TableSpec>& tables) {
    store::closeAllDatabases();
    std::filesystem::remove(dataFile());
    jet::Database::create(dataFile().string(), tables);
}

AppFolder::~AppFolder() {
    // Closing comes first because dir_ is destroyed only after this body, and the engine should
    // not hold a file in it by then.
    store::closeAllDatabases();
    store::setApplicationFolder(previousFolder_);
}

void AppFolder::addRow(const std::string& table, const std::vector<std::string>& texts) {
    auto data = openTable(table);
    auto& records = data.recordset();
    records.addNew();
    // Texts go in by position from the first column. A shorter list leaves the remaining columns
    // unset.
    for (size_t i = 0; i < texts.size(); ++i) records.setText(i, texts[i]);
    records.update();
}

void AppFolder::addUser(const std::string& name, const std::string& password) {
    // The third column is a running number: the first user in an empty table gets 1, the next 2.
    addRow("yhb", {name, store::hashPassword(password), std::to_string(rowCount("yhb") + 1)});
}

void AppFolder::addClearTextUser(const std::string& name, const std::string& password) {
    addRow("yhb", {name, password, std::to_string(rowCount("yhb") + 1)});
}

void AppFolder::addPicture(const std::string& table, const std::vector<uint8_t>& bytes) {
    auto data = openTable(table);
    auto& records = data.recordset();
    records.addNew();
    records.setText(0, "picture");
    // The count is that of the bytes passed in, without the extra zero added below: 3 bytes give a
    // count of 3 and a blob of 4.
    records.setValue(1, jet::Value(int64_t(bytes.size())));
    std::vector<uint8_t> blob = bytes;
    if (table != "皮肤选择") blob.push_back(0);  // the picture tables keep one zero byte more
    records.appendChunk(2, blob);
    records.update();
}

void AppFolder::clearTable(const std::string& table) {
    auto data = openTable(table);
    auto& records = data.recordset();
    if (records.recordCount() == 0) return;
    for (records.moveFirst(); !records.eof(); records.moveNext()) records.deleteCurrent();
}

size_t AppFolder::rowCount(const std::string& table) const { return openTable(table).recordset().recordCount(); }

std::vector<std::string> AppFolder::column(const std::string& table, const std::string& field) const {
    auto data = openTable(table);
    auto& records = data.recordset();
    std::vector<std::string> texts;
    for (records.moveFirst(); !records.eof(); records.moveNext()) texts.push_back(records.text(field));
    return texts;
}

std::vector<std::vector<std::string>> AppFolder::records(const std::string& table) const {
    auto data = openTable(table);
    auto& records = data.recordset();
    std::vector<std::vector<std::string>> rows;
    for (records.moveFirst(); !records.eof(); records.moveNext()) {
        std::vector<std::string> row;
        for (size_t f = 0; f < records.fieldCount(); ++f) row.push_back(records.text(f));
        rows.push_back(std::move(row));
    }
    return rows;
}

int AppFolder::headerGuard() const {
    std::ifstream in(dataFile(), std::ios::binary);
    char bytes[3] = {};
    in.read(bytes, 3);
    // Low byte first: 01 00 gives 1, and 01 02 gives 1 + 2 * 256 = 513. The casts keep a byte of
    // 0x80 or more from turning negative where char is signed. A file that cannot be read leaves
    // the zeros and gives 0.
    return uint8_t(bytes[1]) | (uint8_t(bytes[2]) << 8);
}

void AppFolder::setHeaderGuard(int value) { store::writeHeaderGuard(dataFile().string(), value); }

}  // namespace qhtest
