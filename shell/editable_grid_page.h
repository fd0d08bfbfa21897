#pragma once
// The editable grid page: a grid filled from a table, the floating cell editor over it and
// the buttons 增加 (add a row), 删除 (delete the current row's record) and 保存 (rewrite the
// whole table from the grid, as one atomic batch). Every grid page is this one mechanism with
// its own parameters; a page's own rules come in through GridPageRules.
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "platform/twips.h"
#include "store/jet/database.h"
#include "shell/floating_cell_editor.h"

namespace platform {
class CommandButton;
class FlexGrid;
class Frame;
}  // namespace platform

namespace store {
class DataControl;
class Recordset;
}  // namespace store

namespace shell {

// A column width: fixed twips, or a share of the grid's Width less 400 (to the nearest twip,
// halves to the even one).
struct GridColumnWidth {
    int twips = 0;
    double share = 0;
};

struct GridPageParams {
    // Grid and editor (children of the page frame) and the three buttons; a button with an
    // empty name is not made.
    QString grid;
    QString editor;
    platform::TwipsRect gridRect{120, 840, 11415, 4815};
    struct Button {
        QString name;
        platform::TwipsRect rect;
    };
    Button addButton, deleteButton, saveButton;

    // Load source: a table name (every field shown but the last, 区别) or a SELECT text.
    std::string loadSource;
    bool loadSourceIsTable = true;

    // Cols including the fixed column 0; widths and headers of columns 1..Cols-1.
    int cols = 2;
    std::vector<GridColumnWidth> widths;
    QStringList headers;

    // 增加 tests the current or the last row over columns addTestFrom..addTestTo, after
    // writing a shown editor's text into the current cell on pages that do so.
    enum class AddTestRow { Current, Last };
    AddTestRow addTestRow = AddTestRow::Last;
    int addTestFrom = 1;
    int addTestTo = 1;
    bool addWritesEditorFirst = false;

    // The table that 删除 and 保存 open by name; 区别 is its running-number field.
    std::string ownTable;
    // 保存 requires columns 1..requiredThrough to be filled in every row.
    int requiredThrough = 1;

    // Column hooks and the dialogs they open; the buttons and a frame click close these.
    ColumnDialogs dialogs;
};

// The grid pages' question before a delete, "是否需要删除?"; true on OK.
bool confirmDelete();

// The value that the text written for a cell gives its field; none, after the grid's message
// naming the row, the column and the cell as the grid shows them and why the text does not
// fit, when it does not convert.
std::optional<jet::Value> cellValue(int row, const QString& header, const QString& cellText, const std::string& written,
                                    const jet::Column& column);

// A page's own rules over its grid rows; the defaults show and save cells as they stand.
class GridPageRules {
public:
    virtual ~GridPageRules() = default;
    // Writes over `text` what a loaded field puts into (row, col); false leaves the cell as
    // it is. `text` is the load's string for the column, reused row after row. By default a
    // field with no value leaves the cell, any other shows its text.
    virtual bool loadedCell(int row, int col, const jet::Value& field, QString& text);
    // The grid was reset to one empty row before loading.
    virtual void gridReset() {}
    virtual void rowAppended(int /*row*/) {}
    virtual void rowRemoved(int /*row*/) {}
    virtual void rowEmptied(int /*row*/) {}
    // A save has passed its checks and is about to read the table.
    virtual void saveStarting() {}
    // The text a save writes for a non-empty cell.
    virtual std::string savedCell(int row, int col, const QString& cellText);
    // After a save: what was written into field col-1 of the record of `row`.
    virtual void cellSaved(int /*row*/, int /*col*/, const std::string& /*written*/) {}
};

class EditableGridPage : public QObject {
    Q_OBJECT
public:
    // Builds the grid, the editor and the buttons into `frame`. `adodc1` is the main window's
    // general data control that every operation points at its own source first.
    EditableGridPage(platform::Frame* frame, store::DataControl& adodc1, GridPageParams params,
                     GridPageRules* rules = nullptr);

    platform::FlexGrid* grid() const { return grid_; }
    FloatingCellEditor& editor() { return *editor_; }
    // Pages that switch tables (income or expense) change their source, table and headers
    // here before a load.
    GridPageParams& params() { return params_; }
    const GridPageParams& params() const { return params_; }

    // The page's opener, after the page switch.
    // False when the source could not be read (the failure shown, the grid as it was).
    bool LoadGridFromRecordset();
    // The grid's place, Cols, fixed sizes, widths and headers, as the loader sets them.
    void placeGrid();
    void addRow();     // 增加
    void deleteRow();  // 删除
    void RewriteTableFromGrid();  // 保存

    // BackgroundClickCommit: the main window's background (the editor's text is written) and
    // the page frame (the text is dropped and the page's dialogs are unloaded).
    void backgroundClick(bool focusGrid);
    void frameClick();

private:
    // One grid row as the save writes it: the value of each field, Null where the cell is empty.
    struct RowToWrite {
        std::vector<jet::Value> fields;
        std::vector<std::string> texts;
    };
    void openOwnTable();
    bool rowEmpty(int row, int from, int to) const;
    bool requiredCellsFilled() const;
    // Whether the table's 区别 field holds the grid's running numbers; its message when not.
    bool rowCountFits(const jet::Table& table) const;
    // Every row turned into the values its fields take, before anything is written; nothing
    // when a cell does not convert (its message shown).
    std::optional<std::vector<RowToWrite>> rowsToWrite();
    void writeRows(const std::vector<RowToWrite>& rows);

    platform::Frame* frame_;
    store::DataControl& adodc1_;
    GridPageParams params_;
    GridPageRules defaultRules_;
    GridPageRules* rules_;
    platform::FlexGrid* grid_;
    FloatingCellEditor* editor_;
};

}  // namespace shell
