#include "shell/users_page.h"

#include "shell/main_window.h"
#include "shell/login_window.h"
#include "store/convert.h"
#include "store/password_hash.h"
#include "store/paths.h"

namespace shell {

namespace {

constexpr int kPasswordCol = 2;

GridPageParams usersPageParams() {
    GridPageParams p;
    p.grid = QStringLiteral("ms5");
    p.editor = QStringLiteral("tx5");
    p.addButton = {QStringLiteral("Command13"), {120, 360, 975, 255}};
    p.deleteButton = {QStringLiteral("Command14"), {1440, 360, 975, 255}};
    p.saveButton = {QStringLiteral("Command15"), {2760, 360, 975, 255}};
    p.loadSource = "select 用户名,用户密码 from yhb";
    p.loadSourceIsTable = false;
    p.cols = 3;
    p.widths = {{.share = 0.5}, {.share = 0.5}};
    p.headers = {QStringLiteral("用户名"), QStringLiteral("用户密码")};
    p.addTestRow = GridPageParams::AddTestRow::Current;
    p.addTestFrom = 1;
    p.addTestTo = 2;
    p.addWritesEditorFirst = true;
    p.ownTable = "yhb";
    p.requiredThrough = 2;
    return p;
}

}  // namespace

UsersPage::UsersPage(Form2& form)
    : page_(new EditableGridPage(form.frame(QStringLiteral("Frame7")), form.Adodc1(), usersPageParams(), this)) {
    gridReset();
}

void UsersPage::open(int16_t) { page_->LoadGridFromRecordset(); }

void UsersPage::backgroundClick() { page_->backgroundClick(true); }

void UsersPage::frameClick() { page_->frameClick(); }

bool UsersPage::loadedCell(int row, int col, const jet::Value& field, QString& text) {
    if (col != kPasswordCol) return GridPageRules::loadedCell(row, col, field, text);
    stored_.resize(std::max(stored_.size(), size_t(row) + 1));
    // The mask stands only for a password that is there; an empty one shows as the empty cell
    // that the save asks to fill.
    std::string password = field.isNull() ? std::string() : store::valueText(field);
    if (password.empty()) {
        stored_[size_t(row)].reset();
        text.truncate(0);
        return true;
    }
    stored_[size_t(row)] = std::move(password);
    text = Form5::PasswordMask;
    return true;
}

// Two empty entries: index 0, which no user row uses, and row 1.
void UsersPage::gridReset() { stored_.assign(2, std::nullopt); }

void UsersPage::rowAppended(int row) { stored_.resize(std::max(stored_.size(), size_t(row) + 1)); }

void UsersPage::rowRemoved(int row) {
    // Later entries move up by one, as the grid rows do: removing row 2 makes the old row 3 the
    // new row 2. Entry 0 is never erased.
    if (row >= 1 && size_t(row) < stored_.size()) stored_.erase(stored_.begin() + row);
}

void UsersPage::rowEmptied(int row) {
    if (size_t(row) < stored_.size()) stored_[size_t(row)].reset();
}

// An older file's password column may be too narrow for a hash.
void UsersPage::saveStarting() { store::fitPasswordColumns(store::connectionString()); }

std::string UsersPage::savedCell(int row, int col, const QString& cellText) {
    if (col != kPasswordCol) return GridPageRules::savedCell(row, col, cellText);
    const auto& stored = size_t(row) < stored_.size() ? stored_[size_t(row)] : std::nullopt;
    // A cell still showing the mask was not retyped, so its stored hash is written unchanged;
    // hashing it again would lock the user out.
    if (cellText == Form5::PasswordMask && stored)
        return store::isHashedPassword(*stored) ? *stored : store::hashPassword(*stored);
    return store::hashPassword(cellText.toStdString());
}

void UsersPage::cellSaved(int row, int col, const std::string& written) {
    if (col != kPasswordCol) return;
    stored_.resize(std::max(stored_.size(), size_t(row) + 1));
    // A later save that finds the mask here then keeps this hash.
    stored_[size_t(row)] = written;
}

}  // namespace shell
