/*
 * Fills a grid from a record source, lets its rows be edited, added and deleted, and writes them
 * back as the full contents of the page's own table. Loading, deleting and saving share one data
 * control, so each points it at its own source before touching records. Grid row r stands for
 * record r, and grid column c for field c-1, by position and not by name. A delete changes the
 * table first and the grid after it. A save converts the whole grid in memory, and only then
 * replaces the records. The rules object is told of row changes and saved cells along the way.
 */
#include "shell/editable_grid_page.h"

#include <QLineEdit>
#include <cmath>
#include <exception>

#include "platform/controls.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "shell/store_failure.h"
#include "store/atomic_batch.h"
#include "store/connection.h"
#include "store/convert.h"
#include "store/data_control.h"
#include "store/jet/text_codec.h"
#include "store/paths.h"

namespace shell {

namespace {

constexpr int kRowHeight = 300;
constexpr int kFixedColWidth = 300;

// The caller passes true when requiredThrough reaches the last column. With cols 6,
// requiredThrough 5 gives the first wording and 4 the one that excepts the remarks.
QString incompleteRecordMessage(bool everyColumnRequired) {
    return QStringLiteral("为了保存信息的完整性，\r\n") +
           (everyColumnRequired ? QStringLiteral("记录内容不能为空！") : QStringLiteral("除备注信息外记录内容不能为空！"));
}

// Ends the messages of checks that a save runs before writeRows deletes anything, which is what
// makes the sentence true there.
const QString kUnchanged = QStringLiteral("\r\n保存没有进行，表中的记录保持不变。");

// The largest running number the table's 区别 field can hold: a whole-number field holds the
// numbers of its width (the files made here store 32 bits, some older ones 16); nothing for a
// field of another kind.
std::optional<int64_t> largestRunningNumber(const jet::Table& table) {
    for (const jet::Column& column : table.columns()) {
        if (column.name != "区别") continue;
        switch (column.type) {
            case jet::ColumnType::Byte: return 255;
            case jet::ColumnType::Integer: return 32767;
            case jet::ColumnType::Long: return 2147483647;
            default: return std::nullopt;
        }
    }
    // With no 区别 column there is no limit to test here; writeRows is where the missing field
    // raises an error.
    return std::nullopt;
}

bool isNumeric(jet::ColumnType type) {
    switch (type) {
        case jet::ColumnType::Byte:
        case jet::ColumnType::Integer:
        case jet::ColumnType::Long:
        case jet::ColumnType::Currency:
        case jet::ColumnType::Single:
        case jet::ColumnType::Double:
        case jet::ColumnType::Numeric:
            return true;
        default:
            return false;
    }
}

// Why a cell's text does not fit its field, naming the row and the column as the grid shows them.
QString cellProblemMessage(int row, const QString& header, const QString& text, const jet::Column& column) {
    const QString where = QStringLiteral("第%1行“%2”列").arg(row).arg(header);
    QString why;
    // A text field's length is halved to give characters, so a column.length of 100 is reported as
    // 50.
    if (column.type == jet::ColumnType::DateTime)
        why = QStringLiteral("的“%1”不是有效的日期，日期请写成 2011-12-7 的样子。").arg(text);
    else if (isNumeric(column.type))
        why = QStringLiteral("的“%1”不是这一列能保存的数字。").arg(text);
    else if (column.type == jet::ColumnType::Boolean)
        why = QStringLiteral("的“%1”不是有效的是/否值。").arg(text);
    else if (column.type == jet::ColumnType::Text)
        why = QStringLiteral("的内容超过了%1个字符。").arg(column.length / 2);
    else
        why = QStringLiteral("的内容不能保存到这一列。");
    return where + why + kUnchanged;
}

}  // namespace

bool confirmDelete() {
    return platform::MsgBox(QStringLiteral("是否需要删除?"), 65, QStringLiteral("温馨提示")) == platform::MsgResult::OK;
}

std::optional<jet::Value> cellValue(int row, const QString& header, const QString& cellText, const std::string& written,
                                    const jet::Column& column) {
    // The conversion works on the text after savedCell has had its say, while the message quotes
    // the cell as the user sees it. The two can differ when a page overrides savedCell.
    auto value = store::valueFromText(written, column);
    if (!value) platform::MsgBox(cellProblemMessage(row, header, cellText, column), 64, QStringLiteral("输入提示"));
    return value;
}

namespace {

// Converted into the string's own room: the grid copies each row's texts, so a column's
// string is free again for the next row and a load of many rows allocates next to nothing.
void setUtf8(QString& text, std::string_view utf8) {
    // The byte count is a sufficient upper bound: UTF-16 never needs more units than UTF-8 has
    // bytes. 日 takes 3 bytes and 1 unit, a four-byte character 2 units. The truncate then cuts the
    // string to the units really written.
    text.resize(qsizetype(utf8.size()));
    char16_t* begin = reinterpret_cast<char16_t*>(text.data());
    text.truncate(jet::text::utf16Into(utf8, begin) - begin);
}

}  // namespace

bool GridPageRules::loadedCell(int, int, const jet::Value& field, QString& text) {
    // On false the load empties the reused string itself, so the text of the row above does not
    // reappear in this cell.
    if (field.isNull()) return false;
    if (const std::string* stored = field.get<std::string>())
        setUtf8(text, *stored);
    else
        setUtf8(text, store::valueText(field));
    return true;
}

std::string GridPageRules::savedCell(int, int, const QString& cellText) { return cellText.toStdString(); }

// The page is a child of the frame and goes with it. A rules object passed in is never deleted
// here and must outlive the page; null selects the page's own defaultRules_. The grid's name is
// read from params_, which is declared before grid_ and so already filled, because the params
// argument has been moved from by then.
EditableGridPage::EditableGridPage(platform::Frame* frame, store::DataControl& adodc1, GridPageParams params,
                                   GridPageRules* rules)
    : QObject(frame),
      frame_(frame),
      adodc1_(adodc1),
      params_(std::move(params)),
      rules_(rules ? rules : &defaultRules_),
      grid_(new platform::FlexGrid(frame, params_.grid)) {
    platform::placeTwips(grid_, params_.gridRect);
    // The editor takes its own copy of the dialogs, so a later change to them through params()
    // reaches closeOwn in this class but not the editor's column hooks.
    editor_ = new FloatingCellEditor(grid_, params_.editor, params_.dialogs);

    auto button = [this](const GridPageParams::Button& spec, const QString& caption, void (EditableGridPage::*click)()) {
        if (spec.name.isEmpty()) return;
        auto* made = new platform::CommandButton(frame_, spec.name, caption);
        platform::placeTwips(made, spec.rect);
        connect(made, &QPushButton::clicked, this, click);
    };
    button(params_.addButton, QStringLiteral("增加"), &EditableGridPage::addRow);
    button(params_.deleteButton, QStringLiteral("删除"), &EditableGridPage::deleteRow);
    button(params_.saveButton, QStringLiteral("保存"), &EditableGridPage::RewriteTableFromGrid);
}

void EditableGridPage::placeGrid() {
    platform::placeTwips(grid_, params_.gridRect);
    grid_->setRowHeight(0, kRowHeight);
    grid_->setRowHeight(1, kRowHeight);
    grid_->setCols(params_.cols);
    grid_->setColWidth(0, kFixedColWidth);
    // With the default width 11415 the shared width is 11015: a share of 1/8 gives 1376.875, set
    // as 1377, and a share of 1/2 gives 5507.5, set as 5508.
    const double shared = params_.gridRect.width - 400;
    // Both loops also stop at the end of their list, so a short list of widths or headers leaves
    // the remaining columns as they were.
    for (int c = 1; c < params_.cols && c - 1 < int(params_.widths.size()); ++c) {
        const GridColumnWidth& width = params_.widths[c - 1];
        // Halves go to the even twip (exact for shares of a power of two such as 1/8).
        grid_->setColWidth(c, width.share > 0 ? int(std::nearbyint(shared * width.share)) : width.twips);
    }
    for (int c = 1; c < params_.cols && c - 1 < params_.headers.size(); ++c)
        grid_->setTextMatrix(0, c, params_.headers[c - 1]);
}

// Reopens the table even if the control already shows it, since another operation may have pointed
// it elsewhere. Callers keep it inside their try block, so that a failure ends in a message.
void EditableGridPage::openOwnTable() {
    adodc1_.setConnectionString(store::connectionString());
    adodc1_.setRecordSource(params_.ownTable);
    adodc1_.refresh();
}

bool EditableGridPage::LoadGridFromRecordset() {
    if (!refreshOrShowFailure(adodc1_, params_.loadSource)) return false;
    placeGrid();
    // The header and one blank row are the smallest grid the page shows; an empty source returns
    // with just these, ready for typing.
    grid_->setRows(2);
    grid_->setRow(1);
    for (int c = 1; c < grid_->cols(); ++c) grid_->setTextMatrix(1, c, QString());
    rules_->gridReset();

    store::Recordset& records = adodc1_.recordset();
    if (records.recordCount() == 0) return true;
    const int fields = int(records.fieldCount()) - (params_.loadSourceIsTable ? 1 : 0);
    // One grid row per record in stored order, the rows made in one step.
    grid_->setRows(int(records.recordCount()) + 1);
    int row = 1;
    std::vector<QString> texts(size_t(std::max(fields, 0)));
    for (records.moveFirst(); !records.eof(); records.moveNext(), ++row) {
        // Row 1 already has its height from placeGrid and was announced by gridReset, so only rows
        // from 2 on are reported as appended.
        if (row > 1) {
            grid_->setRowHeight(row, kRowHeight);
            rules_->rowAppended(row);
        }
        for (int k = 1; k <= fields; ++k) {
            QString& text = texts[size_t(k - 1)];
            if (!rules_->loadedCell(row, k, records.fetchValue(size_t(k - 1)), text)) text.truncate(0);
        }
        grid_->setRowTexts(row, 1, texts);
    }
    grid_->setRow(grid_->rows() - 1);
    return true;
}

// A range with from greater than to counts as empty.
bool EditableGridPage::rowEmpty(int row, int from, int to) const {
    for (int c = from; c <= to; ++c)
        if (!grid_->textMatrix(row, c).isEmpty()) return false;
    return true;
}

void EditableGridPage::addRow() {
    params_.dialogs.closeOwn();
    QLineEdit* box = editor_->box();
    // The typed text has to be in the grid before the emptiness test, or a row whose only content
    // is still in the editor would pass for blank. It goes straight into the grid, so cellWritten
    // is not emitted.
    if (params_.addWritesEditorFirst) {
        if (editor_->isShown() && !box->text().isEmpty()) grid_->setText(box->text());
        box->setText(QString());
    }
    const int tested = params_.addTestRow == GridPageParams::AddTestRow::Current ? grid_->row() : grid_->rows() - 1;
    if (rowEmpty(tested, params_.addTestFrom, params_.addTestTo)) {
        platform::MsgBox(QStringLiteral("当前有一条空记录"), 64, QStringLiteral("温馨提示"));
    } else {
        grid_->setRows(grid_->rows() + 1);
        grid_->setRowHeight(grid_->rows() - 1, kRowHeight);
        rules_->rowAppended(grid_->rows() - 1);
    }
    grid_->setRow(grid_->rows() - 1);
    // Runs whether or not a row was added: the current row becomes the last one, the column stays,
    // and the hidden editor waits over that cell.
    editor_->moveOver(grid_->row(), grid_->col());
    editor_->hide();
}

void EditableGridPage::deleteRow() {
    params_.dialogs.closeOwn();
    editor_->hide();
    if (!confirmDelete()) return;
    const int r = grid_->row();
    try {
        openOwnTable();
        store::Recordset& records = adodc1_.recordset();
        // A row added since the last save has no record yet. With 3 records, deleting row 4 skips
        // the table and only takes the row out of the grid.
        if (r >= 1 && size_t(r) <= records.recordCount()) {
            records.setAbsolutePosition(size_t(r));
            records.deleteCurrent();
        }
    } catch (const std::exception& failure) {
        // Returning here keeps the row in the grid, because its record was not deleted.
        showStoreFailure(failure, QStringLiteral("删除"));
        return;
    }
    // Three rows mean the header and two data rows. A sole data row is blanked instead of removed,
    // so that row 1 remains for typing.
    if (grid_->rows() >= 3) {
        grid_->removeItem(r);
        rules_->rowRemoved(r);
    } else {
        for (int c = 1; c < grid_->cols(); ++c) grid_->setTextMatrix(1, c, QString());
        rules_->rowEmptied(1);
    }
}

bool EditableGridPage::requiredCellsFilled() const {
    // The blank row of an empty grid is tested too, so with requiredThrough of 1 or more such a
    // grid is refused.
    for (int r = 1; r < grid_->rows(); ++r)
        for (int c = 1; c <= params_.requiredThrough; ++c)
            if (grid_->textMatrix(r, c).isEmpty()) return false;
    return true;
}

bool EditableGridPage::rowCountFits(const jet::Table& table) const {
    const int rows = grid_->rows() - 1;
    const std::optional<int64_t> largest = largestRunningNumber(table);
    // A 16-bit 区别 field takes 32767 rows and refuses 32768. This is tested before any record is
    // deleted, as the numbers are given out during the write.
    if (!largest || rows <= *largest) return true;
    platform::MsgBox(QStringLiteral("表格中有%1行记录，一次最多只能保存%2行。").arg(rows).arg(*largest) + kUnchanged, 64,
                     QStringLiteral("输入提示"));
    return false;
}

// Fails in two ways: it throws when the table is missing or has too few fields, which the caller
// reports, and returns nothing when a message has already been shown.
std::optional<std::vector<EditableGridPage::RowToWrite>> EditableGridPage::rowsToWrite() {
    jet::Table* table = store::sharedDatabase(adodc1_.connectionString()).findTable(params_.ownTable);
    if (!table) throw jet::Error(jet::Error::Kind::NotFound, "没有表 " + params_.ownTable);
    const auto& columns = table->columns();
    const int dataCols = grid_->cols() - 1;
    if (int(columns.size()) < dataCols)
        throw jet::Error(jet::Error::Kind::NotFound, "表 " + params_.ownTable + " 的字段比表格的列少");
    if (!rowCountFits(*table)) return std::nullopt;

    std::vector<RowToWrite> rows(size_t(grid_->rows() - 1));
    for (int r = 1; r < grid_->rows(); ++r) {
        RowToWrite& out = rows[size_t(r - 1)];
        out.fields.resize(size_t(dataCols));
        out.texts.resize(size_t(dataCols));
        for (int c = 1; c <= dataCols; ++c) {
            const QString cell = grid_->textMatrix(r, c);
            // A skipped cell keeps the Null value from resize, and writeRows then leaves that
            // field of the new record unset.
            if (cell.isEmpty()) continue;
            std::string text = rules_->savedCell(r, c, cell);
            const jet::Column& column = columns[size_t(c - 1)];
            auto value = cellValue(r, grid_->textMatrix(0, c), cell, text, column);
            if (!value) return std::nullopt;
            out.fields[size_t(c - 1)] = std::move(*value);
            out.texts[size_t(c - 1)] = std::move(text);
        }
    }
    return rows;
}

void EditableGridPage::writeRows(const std::vector<RowToWrite>& rows) {
    // Opened before deleteAll so that the deletion and the new records stand or fall together; an
    // exception below leaves the function before commit.
    store::AtomicBatch batch(adodc1_.connectionString());
    store::Recordset& records = adodc1_.recordset();
    records.deleteAll();
    const auto counter = records.fieldIndex("区别");
    if (!counter) throw jet::Error(jet::Error::Kind::NotFound, "表 " + params_.ownTable + " 没有字段 区别");
    // The grid's current row moves along with the record being written and ends on the last row.
    grid_->setRow(1);
    int64_t k = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        records.addNew();
        // Numbers start again at 1 on each save and follow grid order, so rows deleted earlier
        // leave no gaps.
        records.setValue(*counter, jet::Value(++k));
        for (size_t f = 0; f < rows[r].fields.size(); ++f)
            if (!rows[r].fields[f].isNull()) records.setValue(f, rows[r].fields[f]);
        records.update();
        if (r + 1 < rows.size()) grid_->setRow(int(r) + 2);
    }
    batch.commit();
}

void EditableGridPage::RewriteTableFromGrid() {
    params_.dialogs.closeOwn();
    if (!requiredCellsFilled()) {
        platform::MsgBox(incompleteRecordMessage(params_.requiredThrough >= grid_->cols() - 1), 64,
                         QStringLiteral("输入提示"));
        return;
    }
    std::optional<std::vector<RowToWrite>> rows;
    try {
        rules_->saveStarting();
        openOwnTable();
        // All cells are converted before the first write, so a bad date in row 7 stops the save
        // while the old records are still in place.
        rows = rowsToWrite();
        if (!rows) return;
        writeRows(*rows);
    } catch (const std::exception& failure) {
        showStoreFailure(failure, QStringLiteral("保存"));
        return;
    }
    // Reached only after the commit, so the rules never hear of a value that was not stored. Empty
    // cells are passed over, and the indexes go back to grid numbering, record 0 and field 0 being
    // row 1 and column 1.
    for (size_t r = 0; r < rows->size(); ++r)
        for (size_t f = 0; f < (*rows)[r].texts.size(); ++f)
            if (!(*rows)[r].fields[f].isNull()) rules_->cellSaved(int(r) + 1, int(f) + 1, (*rows)[r].texts[f]);
    platform::MsgBox(QStringLiteral("保存成功"), 64, QStringLiteral("保存提示"));
    editor_->hide();
}

void EditableGridPage::backgroundClick(bool focusGrid) {
    // Does nothing while the editor is hidden, so a stray click cannot overwrite the current cell
    // with old editor text.
    editor_->commit();
    if (focusGrid) grid_->setFocus();
}

void EditableGridPage::frameClick() {
    params_.dialogs.closeOwn();
    editor_->hide();
}

}  // namespace shell
