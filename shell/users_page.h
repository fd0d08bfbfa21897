#pragma once
// The users page (Frame7): the login users of yhb in the grid ms5, every password shown as
// the login window's mask. Beside the grid the page keeps each loaded row's stored password,
// which a save keeps, hashes when it is a legacy clear text, or replaces by the hash of what
// was typed.
#include <optional>
#include <string>
#include <vector>

#include "shell/editable_grid_page.h"
#include "shell/frame_page.h"

namespace shell {

class Form2;

class UsersPage : public FramePage, private GridPageRules {
public:
    explicit UsersPage(Form2& form);

    // Label4_Click after the page switch: the grid load.
    void open(int16_t code) override;
    void backgroundClick() override;  // the main window's background
    void frameClick() override;       // Frame7_Click

    EditableGridPage& gridPage() { return *page_; }

private:
    bool loadedCell(int row, int col, const jet::Value& field, QString& text) override;
    void gridReset() override;
    void rowAppended(int row) override;
    void rowRemoved(int row) override;
    void rowEmptied(int row) override;
    void saveStarting() override;
    std::string savedCell(int row, int col, const QString& cellText) override;
    void cellSaved(int row, int col, const std::string& written) override;

    EditableGridPage* page_;
    // [grid row]: the row's stored 用户密码; none for a row added by 增加.
    std::vector<std::optional<std::string>> stored_;
};

}  // namespace shell
