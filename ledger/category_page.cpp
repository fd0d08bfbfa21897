/*
 * Builds a two-grid editor for income or expense categories and moves its rows to and from the
 * store through the form's data control. chooseKind resets both grids and loads the majors; a
 * click on a major then fixes openMajor_ and fills the second grid. Adding, typing and deleting
 * change grid cells only, until a save button writes them. Loads and saves share one recordset, so
 * each of them refreshes it with its own source before touching it. kind_ selects, through
 * texts(), the table, fields and headers used throughout.
 */
#include "ledger/category_page.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <cmath>
#include <set>
#include <vector>

#include "platform/controls.h"
#include "platform/twips.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "shell/floating_cell_editor.h"
#include "shell/main_window.h"
#include "shell/nav_table.h"
#include "shell/store_failure.h"
#include "store/atomic_batch.h"
#include "store/data_control.h"
#include "store/sql/compare.h"

namespace ledger {

// The table and field names are spliced into the SQL, while the headers are only shown; the two
// may differ, as 支出大类 and 消费大类 do.
struct CategoryPage::KindTexts {
    std::string table, majorField, subField;
    QString majorHeader, subHeader;

    // The sub-categories of the major category bound as its one parameter, with their quick codes.
    std::string subCategorySource() const {
        // The field order is relied on elsewhere: 0 is the major, 1 the sub-category, 2 the quick
        // code, and both the load and the save of ms4 use these positions. The major is bound as a
        // parameter, so a quote in its text cannot break the statement.
        return "select " + majorField + "," + subField + ",快速代码 from " + table + " where " + majorField + " = ?";
    }
};

namespace {

constexpr int kRowHeight = 300;
const QColor kPageColour(128, 128, 255);

// An empty cell is stored as a default-constructed jet::Value, not as a text of length zero.
jet::Value cellValue(const QString& text) {
    return text.isEmpty() ? jet::Value() : jet::Value(text.toStdString());
}

// Majors are told apart as the store tells texts apart (its distinct listed them), so a stored
// major written in other letter case is the major the grid shows.
std::string majorKey(const std::string& major) {
    std::string key;
    store::sql::appendGroupKey(key, jet::Value(major));
    return key;
}

}  // namespace

const CategoryPage::KindTexts& CategoryPage::texts() const {
    static const KindTexts income{"srflb", "收入大类", "收入细类", QStringLiteral("收入大类"), QStringLiteral("收入细类")};
    static const KindTexts expense{"zcflb", "支出大类", "支出细类", QStringLiteral("消费大类"), QStringLiteral("消费细类")};
    return kind_ == Kind::Income ? income : expense;
}

// Frame3 is the parent of this object and, directly or through the inner frames, of the controls,
// so Qt deletes them together with the frame.
CategoryPage::CategoryPage(shell::Form2& form)
    : QObject(form.frame(QStringLiteral("Frame3"))),
      form_(form),
      data_(form.Adodc1()),
      frame_(form.frame(QStringLiteral("Frame3"))) {
    platform::setBackColor(frame_, kPageColour);
    auto option = [this](const QString& name, const QString& caption, int left, int width) {
        auto* made = new platform::OptionButton(frame_, name, caption);
        platform::placeTwips(made, left, 240, width, 375);
        platform::setBackColor(made, kPageColour);
        return made;
    };
    option4_ = option(QStringLiteral("Option4"), QStringLiteral("支出分类"), 120, 1335);
    option3_ = option(QStringLiteral("Option3"), QStringLiteral("收入分类"), 1440, 1095);
    connect(option3_, &platform::OptionButton::Click, this, [this] { chooseKind(Kind::Income); });
    connect(option4_, &platform::OptionButton::Click, this, [this] { chooseKind(Kind::Expense); });

    // Only buttons 10 to 12 are kept in members, because they are the ones switched on and off
    // later.
    auto button = [this](int number, const QString& caption, int left, int top, void (CategoryPage::*click)()) {
        auto* made = new platform::CommandButton(frame_, QStringLiteral("Command%1").arg(number), caption);
        platform::placeTwips(made, left, top, 855, 255);
        made->setBackColor(kPageColour);
        connect(made, &QPushButton::clicked, this, click);
        return made;
    };
    // The page sits in the pages' place (kCategoryFrameRect): the two sides share its width,
    // each side's buttons end at its frame's right edge, both frames start below the buttons.
    button(7, QStringLiteral("增加"), 2745, 480, &CategoryPage::Command7_Click);
    button(8, QStringLiteral("删除"), 3825, 480, &CategoryPage::Command8_Click);
    button(9, QStringLiteral("保存"), 4905, 480, &CategoryPage::Command9_Click);
    command10_ = button(10, QStringLiteral("增加"), 8280, 480, &CategoryPage::Command10_Click);
    command11_ = button(11, QStringLiteral("删除"), 9480, 480, &CategoryPage::Command11_Click);
    command12_ = button(12, QStringLiteral("保存"), 10680, 480, &CategoryPage::Command12_Click);

    auto side = [this](const QString& name, const QString& caption, int left, int top) {
        auto* made = new platform::Frame(frame_, name, caption);
        platform::placeTwips(made, left, top, 5640, 5295);
        platform::setBackColor(made, kPageColour);
        return made;
    };
    // The left frame ends at 120 + 5640 = 5760, as button 9 does at 4905 + 855; the right one ends
    // at 5895 + 5640 = 11535, as button 12 does at 10680 + 855. Moving a frame means moving its
    // buttons too.
    platform::Frame* frame4 = side(QStringLiteral("Frame4"), QStringLiteral("项目大类"), 120, 840);
    platform::Frame* frame5 = side(QStringLiteral("Frame5"), QStringLiteral("项目小类"), 5895, 840);
    ms3_ = new platform::FlexGrid(frame4, QStringLiteral("ms3"));
    platform::placeTwips(ms3_, 120, 240, 5415, 4575);
    ms4_ = new platform::FlexGrid(frame5, QStringLiteral("ms4"));
    platform::placeTwips(ms4_, 120, 240, 5415, 4935);
    tx3_ = new shell::FloatingCellEditor(ms3_, QStringLiteral("tx3"), {});
    tx4_ = new shell::FloatingCellEditor(ms4_, QStringLiteral("tx4"), {});
    // Enter on this page does not walk the grid; these filters see the keys first.
    tx3_->box()->installEventFilter(this);
    tx4_->box()->installEventFilter(this);
    connect(ms3_, &platform::FlexGrid::Click, this, &CategoryPage::ms3_Click);
    setSubCategorySideEnabled(false);
}

// The sub-category side works only while a major is open, since its save writes the rows under
// openMajor_.
void CategoryPage::setSubCategorySideEnabled(bool enabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{ms4_, command10_, command11_, command12_})
        control->setEnabled(enabled);
}

// Brings a grid back to the header and one blank data row, the state that the loading loops start
// from.
void CategoryPage::layOutGrid(platform::FlexGrid* grid, const QStringList& headers) {
    const int cols = int(headers.size()) + 1;
    grid->setCols(cols);
    grid->setRows(2);
    grid->setRowHeight(0, kRowHeight);
    grid->setRowHeight(1, kRowHeight);
    grid->setColWidth(0, 300);
    // Column 0 is a narrow 300, and the others share the width less 400. For a grid 5415 wide, one
    // header gives 5015; two give 5015 / 2 = 2507.5, rounded to 2508.
    const int width = int(std::nearbyint(double(platform::widthTwips(grid) - 400) / (cols - 1)));
    for (int c = 1; c < cols; ++c) {
        grid->setColWidth(c, width);
        grid->setTextMatrix(0, c, headers[c - 1]);
        grid->setTextMatrix(1, c, QString());
    }
    // Makes the data row current, because setText writes to the current cell.
    grid->setRow(1);
}

// kind_ has to be set first, since the headers and the query below come from texts().
void CategoryPage::chooseKind(Kind kind) {
    kind_ = kind;
    {
        // With signals blocked, setting the option from code cannot emit Click and enter this
        // method again.
        const QSignalBlocker quiet3(option3_), quiet4(option4_);
        (kind == Kind::Income ? option3_ : option4_)->setValue(true);
    }
    for (const char* name : {"Frame2", "Frame6"})
        if (auto* other = form_.frame(QString::fromLatin1(name))) other->hide();
    setSubCategorySideEnabled(false);
    // The open major belonged to the kind shown before, so it is dropped together with its side of
    // the page.
    openMajor_.clear();
    platform::placeTwips(frame_, shell::kCategoryFrameRect.left, shell::kCategoryFrameRect.top,
                         shell::kCategoryFrameRect.width, shell::kCategoryFrameRect.height);
    frame_->show();
    frame_->raise();
    tx3_->hide();
    tx4_->hide();
    layOutGrid(ms4_, {texts().subHeader, QStringLiteral("快速代码")});
    // Both layouts come before the load, so a failed query leaves blank grids and not the rows of
    // the other kind.
    layOutGrid(ms3_, {texts().majorHeader});
    loadMajors();
}

// Relies on layOutGrid having just left one blank data row; an empty table keeps that row.
void CategoryPage::loadMajors() {
    if (!shell::refreshOrShowFailure(data_, "select distinct " + texts().majorField + " from " + texts().table))
        return;
    store::Recordset& records = data_.recordset();
    int row = 1;
    for (records.moveFirst(); !records.eof();) {
        ms3_->setTextMatrix(row, 1, QString::fromStdString(records.text(size_t(0))));
        records.moveNext();
        // A row is added only when another record follows, so no blank row trails the data. Three
        // records fill row 1, grow the grid to 3 rows, fill row 2, grow it to 4 and fill row 3.
        if (!records.eof()) {
            ms3_->setRows(++row + 1);
            ms3_->setRowHeight(row, kRowHeight);
        }
    }
}

void CategoryPage::ms3_Click() {
    setSubCategorySideEnabled(true);
    tx4_->hide();
    // This is a copy of the cell's text: editing the major in ms3 afterwards does not change the
    // name under which the sub-categories are saved, until the next click.
    openMajor_ = ms3_->textMatrix(ms3_->row(), ms3_->col());
    loadSubCategories();
}

void CategoryPage::loadSubCategories() {
    // The old rows are cleared before the query, so after a failure the sub-categories of another
    // major are not left standing under this one.
    ms4_->setRows(2);
    ms4_->setRow(1);
    ms4_->setTextMatrix(1, 1, QString());
    ms4_->setTextMatrix(1, 2, QString());
    const KindTexts& t = texts();
    if (!shell::refreshOrShowFailure(data_, t.subCategorySource(), {jet::Value(openMajor_.toStdString())})) return;
    store::Recordset& records = data_.recordset();
    int row = 1;
    for (records.moveFirst(); !records.eof();) {
        // Field 0 is the major itself, the same for each record here, so reading starts at field
        // 1.
        ms4_->setTextMatrix(row, 1, QString::fromStdString(records.text(size_t(1))));
        ms4_->setTextMatrix(row, 2, QString::fromStdString(records.text(size_t(2))));
        records.moveNext();
        if (!records.eof()) {
            ms4_->setRows(++row + 1);
            ms4_->setRowHeight(row, kRowHeight);
        }
    }
}

bool CategoryPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the one on the keypad; both are handled alike.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == tx3_->box()) tx3_Enter();
            if (watched == tx4_->box()) tx4_Enter();
            // The key is consumed here, so neither the line edit nor a filter installed earlier on
            // the box gets it.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CategoryPage::tx3_Enter() {
    ms3_->setText(tx3_->box()->text());
    tx3_->hide();
}

// Enter in the sub-category column carries the editor on to the quick code of the same row; Enter
// in the quick code closes it.
void CategoryPage::tx4_Enter() {
    ms4_->setText(tx4_->box()->text());
    if (ms4_->col() == 1) {
        // The current column has to move along with the editor, because the next Enter writes to
        // the current cell and not to the place where the box stands.
        ms4_->setCol(2);
        tx4_->placeOver(ms4_->row(), 2);
    } else {
        tx4_->hide();
    }
}

// Column 0 is left out of the test; it never holds category data.
bool CategoryPage::rowHasContent(platform::FlexGrid* grid, int row, int lastCol) const {
    for (int c = 1; c <= lastCol; ++c)
        if (!grid->textMatrix(row, c).isEmpty()) return true;
    return false;
}

void CategoryPage::Command7_Click() {
    QLineEdit* box = tx3_->box();
    // Text still in the box is written to its cell before a row is added. An empty box is skipped,
    // so it does not wipe a cell that is already filled.
    if (!box->text().isEmpty()) ms3_->setText(box->text());
    // Cleared so that the box opens blank over the new row and the next press does not write the
    // same text again.
    box->clear();
    if (!rowHasContent(ms3_, ms3_->row(), 1)) {
        platform::MsgBox(QStringLiteral("当前有一条空记录"), 64, QStringLiteral("温馨提示"));
    } else {
        ms3_->setRows(ms3_->rows() + 1);
        ms3_->setRowHeight(ms3_->rows() - 1, kRowHeight);
    }
    ms3_->setRow(ms3_->rows() - 1);
    tx3_->moveOver(ms3_->row(), ms3_->col());
    box->show();
}

void CategoryPage::Command10_Click() {
    // Has to come before setRow, or the pending text would land in the last row and not in the row
    // being edited.
    if (!tx4_->box()->text().isEmpty()) ms4_->setText(tx4_->box()->text());
    ms4_->setRow(ms4_->rows() - 1);
    // Checked after the pending text is written, so a last row that was only just typed counts as
    // filled.
    if (!rowHasContent(ms4_, ms4_->row(), 2)) {
        platform::MsgBox(QStringLiteral("当前有一条空记录"), 64, QStringLiteral("温馨提示"));
        return;
    }
    ms4_->setRows(ms4_->rows() + 1);
    ms4_->setRowHeight(ms4_->rows() - 1, kRowHeight);
    ms4_->setRow(ms4_->rows() - 1);
}

void CategoryPage::Command8_Click() {
    tx3_->hide();
    if (platform::MsgBox(QStringLiteral("是否需要删除?"), 65, QStringLiteral("温馨提示")) != platform::MsgResult::OK) return;
    // Three rows are the header and two data rows. With a single data row its text is blanked
    // instead, so the grid keeps a row to type in.
    if (ms3_->rows() >= 3)
        ms3_->removeItem(ms3_->row());
    else
        ms3_->setTextMatrix(1, 1, QString());
}

void CategoryPage::Command11_Click() {
    tx4_->hide();
    if (platform::MsgBox(QStringLiteral("是否需要删除?"), 65, QStringLiteral("温馨提示")) != platform::MsgResult::OK) return;
    if (ms4_->rows() >= 3) ms4_->removeItem(ms4_->row());
}

// At most one row goes, and the current row moves to the last one either way. With 4 rows and row
// 3 blank, row 3 is removed and row 2 becomes current. Blank rows further up stay in the grid; the
// saves skip them.
void CategoryPage::dropEmptyLastRow(platform::FlexGrid* grid, int lastCol) {
    grid->setRow(grid->rows() - 1);
    if (!rowHasContent(grid, grid->row(), lastCol) && grid->rows() >= 3) {
        grid->removeItem(grid->row());
        grid->setRow(grid->rows() - 1);
    }
}

// Compares the grid with the table instead of rewriting it, because a table row also carries a
// sub-category and quick code that ms3 does not show. Renaming a major therefore counts as
// removing the old one, with all its rows, and adding a new one.
void CategoryPage::Command9_Click() {
    dropEmptyLastRow(ms3_, 1);
    std::vector<std::string> majors;
    std::set<std::string> inGrid;
    for (int r = 1; r < ms3_->rows(); ++r) {
        const std::string major = ms3_->textMatrix(r, 1).toStdString();
        // Blank cells and repeats are passed over; of majors with the same key the first spelling
        // in the grid is used.
        if (major.empty() || !inGrid.insert(majorKey(major)).second) continue;
        majors.push_back(major);
    }
    const KindTexts& t = texts();
    // The source is the whole table, not the distinct list, so that each row of a removed major is
    // visited.
    if (!shell::refreshOrShowFailure(data_, t.table)) return;
    const bool saved = saveInOneBatch([&](store::Recordset& records) {
        const auto majorField = records.fieldIndex(t.majorField);
        // The throw ends the batch before anything is written, and saveInOneBatch reports it to
        // the user.
        if (!majorField) throw jet::Error(jet::Error::Kind::NotFound, t.table + " 没有字段 " + t.majorField);
        std::set<std::string> stored;
        for (records.moveFirst(); !records.eof(); records.moveNext()) {
            const std::string key = majorKey(records.text(*majorField));
            // With A, B and C in the grid and rows A, A and D in the table, both A rows stay, D is
            // deleted, and the loop below adds one row each for B and C.
            if (inGrid.count(key))
                stored.insert(key);
            else
                records.deleteCurrent();
        }
        for (const std::string& major : majors) {
            if (stored.count(majorKey(major))) continue;
            records.addNew();
            records.setValue(*majorField, jet::Value(major));
            records.update();
        }
    });
    // After a failed save the editor stays as it was, so the user can go on from there.
    if (saved) tx3_->hide();
}

void CategoryPage::Command12_Click() {
    dropEmptyLastRow(ms4_, 2);
    const KindTexts& t = texts();
    // The query limits the recordset to the open major, which keeps the deleteAll below away from
    // the rows of other majors.
    if (!shell::refreshOrShowFailure(data_, t.subCategorySource(), {jet::Value(openMajor_.toStdString())})) return;
    const bool saved = saveInOneBatch([&](store::Recordset& records) {
        records.deleteAll();
        for (int r = 1; r < ms4_->rows(); ++r) {
            if (!rowHasContent(ms4_, r, 2)) continue;
            records.addNew();
            // The major comes from openMajor_ and not from the current cell of ms3, which may have
            // moved since the click.
            records.setValue(size_t(0), jet::Value(openMajor_.toStdString()));
            records.setValue(size_t(1), cellValue(ms4_->textMatrix(r, 1)));
            records.setValue(size_t(2), cellValue(ms4_->textMatrix(r, 2)));
            records.update();
        }
    });
    if (saved) tx4_->hide();
}

// The caller must have refreshed data_ with the source it means to write; this works on whatever
// recordset is open.
bool CategoryPage::saveInOneBatch(const std::function<void(store::Recordset&)>& write) {
    try {
        // Declared inside the try, so when a write throws, the batch is destroyed uncommitted
        // before the failure message is shown.
        store::AtomicBatch batch(data_.connectionString());
        write(data_.recordset());
        batch.commit();
    } catch (const std::exception& failure) {
        shell::showStoreFailure(failure);
        return false;
    }
    // Reached only after the commit has returned, so success is not announced for a batch that
    // failed at its last step.
    platform::MsgBox(QStringLiteral("保存成功"), 64, QStringLiteral("保存提示"));
    return true;
}

}  // namespace ledger
