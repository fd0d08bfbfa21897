/*
 * Runs the diary page on one grid that serves two modes. In write mode row 1 is the entry being
 * edited, and the add, delete and save buttons work on that row; in find mode the same grid lists
 * the stored records and the buttons are off. The form's data control Adodc1 is shared, so the
 * methods that need records refresh it with their own source first. A save goes from the grid
 * cells through the checks to the body file and last to the record in rjb.
 */
#include "organizer/diary_page.h"

#include <QPlainTextEdit>
#include <cmath>
#include <exception>

#include "dialogs/grid_column_dialogs.h"
#include "dialogs/input_dialogs.h"
#include "organizer/diary_file.h"
#include "organizer/diary_wipe.h"
#include "platform/controls.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/main_window.h"
#include "shell/store_failure.h"
#include "store/connection.h"
#include "store/jet/error.h"

namespace organizer {

namespace {

constexpr int kDateCol = 1;
constexpr int kTitleCol = 2;
constexpr int kDiaryCalendar = 5;
constexpr int kGridWidth = 3135;

// Each of the two columns takes half of the grid less 350 twips, to the nearest twip with a
// half going to the even neighbour.
int halfColumnWidth() { return int(std::nearbyint((kGridWidth - 350) / 2.0)); }

// The grid has three columns, but widths and headers are given for two, which the code addresses
// as columns 1 and 2. The load source is a select text and not a table name, hence
// loadSourceIsTable false.
shell::GridPageParams diaryParams() {
    shell::GridPageParams p;
    p.grid = QStringLiteral("ms8");
    p.editor = QStringLiteral("tx9");
    p.gridRect = {120, 600, kGridWidth, 5295};
    p.loadSource = "select 日期,日记标题 from rjb";
    p.loadSourceIsTable = false;
    p.cols = 3;
    p.widths = {{halfColumnWidth()}, {halfColumnWidth()}};
    p.headers = {QStringLiteral("日期"), QStringLiteral("标题")};
    p.ownTable = "rjb";
    p.dialogs = dialogs::gridColumnDialogs({{kDateCol, kDiaryCalendar}});
    return p;
}

const QString kSaveTitle = QStringLiteral("保存提示");

// Moves to the record whose 日记标题 is `title` letter for letter; false when none holds it.
bool moveToTitle(store::Recordset& records, const std::string& title) {
    // On a match the recordset stays on that record, which Command23_Click relies on to delete it.
    // With duplicates the first in table order is taken.
    if (records.recordCount() == 0) return false;
    for (records.moveFirst(); !records.eof(); records.moveNext())
        if (records.text("日记标题") == title) return true;
    return false;
}

}  // namespace

DiaryPage::DiaryPage(shell::Form2& form)
    : form_(form),
      frame_(form.frame(QStringLiteral("Frame10"))),
      page_(new shell::EditableGridPage(frame_, form.Adodc1(), diaryParams())) {
    // Makes one button of the top row; the buttons differ only in name, caption, left edge and the
    // member function their click calls.
    auto button = [this](const char* name, const QString& caption, int left, void (DiaryPage::*click)()) {
        auto* made = new platform::CommandButton(frame_, QString::fromLatin1(name), caption);
        platform::placeTwips(made, left, 240, 1095, 255);
        QObject::connect(made, &QPushButton::clicked, frame_, [this, click] { (this->*click)(); });
        return made;
    };
    command22_ = button("Command22", QStringLiteral("添加"), 360, &DiaryPage::Command22_Click);
    command23_ = button("Command23", QStringLiteral("删除"), 1800, &DiaryPage::Command23_Click);
    command24_ = button("Command24", QStringLiteral("保存日志"), 9840, &DiaryPage::Command24_Click);

    option6_ = new platform::OptionButton(frame_, QStringLiteral("Option6"), QStringLiteral("写日记"));
    platform::placeTwips(option6_, 4800, 240, 1335, 255);
    option5_ = new platform::OptionButton(frame_, QStringLiteral("Option5"), QStringLiteral("查找日记"));
    platform::placeTwips(option5_, 6360, 240, 1095, 255);
    QObject::connect(option6_, &platform::OptionButton::Click, frame_, [this] { Option6_Click(); });
    QObject::connect(option5_, &platform::OptionButton::Click, frame_, [this] { Option5_Click(); });

    tx8_ = new QPlainTextEdit(frame_);
    tx8_->setObjectName(QStringLiteral("tx8"));
    tx8_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    platform::placeTwips(tx8_, 3720, 600, 7575, 5295);
    // A text edit is a scroll area whose viewport receives the mouse, so the click is watched
    // there and not on tx8 itself.
    QObject::connect(platform::mouse(tx8_->viewport()), &platform::MouseEvents::Click, frame_, [this] { tx8_Click(); });

    // In find mode the grid only lists: its clicks are the page's to handle.
    page_->editor().setFollowsGridClicks(false);
    QObject::connect(page_->grid(), &platform::FlexGrid::Click, frame_, [this] { ms8_Click(); });
}

// Check2 belongs to the settings page, so it is searched for in the whole form once the pages
// exist. When it is not found, the wipe is simply not connected.
void DiaryPage::pagesBuilt() {
    if (auto* check2 = form_.findChild<platform::CheckBox*>(QStringLiteral("Check2")))
        QObject::connect(check2, &platform::CheckBox::Click, check2, [this, check2] { Check2_Click(form_.Adodc1(), check2); });
}

void DiaryPage::open(int16_t) {
    page_->placeGrid();
    platform::FlexGrid* grid = page_->grid();
    // Two rows are the header and the single entry row that write mode edits.
    grid->setRows(2);
    grid->setRow(1);
    // Selecting 写日记 starts a new entry only when find mode (or nothing) was selected.
    option6_->setValue(true);
}

void DiaryPage::frameClick() { dialogs::unloadCalendar(); }

// Setting two rows also cuts off the list that find mode may have left; the header in row 0 is
// untouched.
void DiaryPage::emptyEntry() {
    platform::FlexGrid* grid = page_->grid();
    grid->setRows(2);
    grid->setTextMatrix(1, kDateCol, QString());
    grid->setTextMatrix(1, kTitleCol, QString());
}

// The three buttons are switched together because delete and save read row 1, and in find mode
// that row is a listed record and not an entry being written.
void DiaryPage::setButtonsEnabled(bool enabled) {
    for (auto* button : {command22_, command23_, command24_}) button->setEnabled(enabled);
}

void DiaryPage::Option6_Click() {
    dialogs::unloadCalendar();
    tx8_->clear();
    emptyEntry();
    diaryMode_ = 0;
    page_->editor().hide();
    setButtonsEnabled(true);
}

void DiaryPage::Option5_Click() {
    dialogs::unloadCalendar();
    // The mode is set before the grid is filled, so a click on the list is already handled as a
    // find click by ms8_Click.
    diaryMode_ = 1;
    page_->editor().hide();
    setButtonsEnabled(false);
    page_->LoadGridFromRecordset();
}

void DiaryPage::ms8_Click() {
    tx8_->clear();
    if (diaryMode_ == 0) {
        page_->editor().gridClick();
        return;
    }
    // From here on it is find mode. Only a click on a filled title cell shows a body; a date cell
    // or an empty cell just leaves the body box cleared.
    page_->editor().hide();
    platform::FlexGrid* grid = page_->grid();
    const QString title = grid->text();
    if (grid->col() != kTitleCol || title.isEmpty() || !diaryHasRecords()) return;
    showBody(title);
}

// Leaves Adodc1 on this select, so later users of the control must refresh it with their own
// source. A failed refresh counts as no records.
bool DiaryPage::diaryHasRecords() {
    if (!shell::refreshOrShowFailure(form_.Adodc1(), "select 日记标题 from rjb")) return false;
    return form_.Adodc1().recordset().recordCount() > 0;
}

// ms8_Click has cleared tx8 before this call, so after a problem the box stays empty and does not
// show another entry's body.
void DiaryPage::showBody(const QString& title) {
    const DiaryBody body = readDiaryFile(title);
    if (body.problem) {
        platform::MsgBox(*body.problem, platform::MsgStyle::Information, QStringLiteral("提示"));
        return;
    }
    tx8_->setPlainText(body.text);
}

// What the editor holds reaches the grid only while it is shown: a hidden editor keeps the
// text of an edit that was dropped (Esc) or that belongs to an entry already cleared.
void DiaryPage::tx8_Click() {
    if (diaryMode_ != 0) return;
    page_->editor().commit();
    dialogs::unloadCalendar();
}

void DiaryPage::Command22_Click() {
    dialogs::unloadCalendar();
    emptyEntry();
    tx8_->clear();
}

// Deletes the record whose title stands in row 1. The body file stays in mydiary; a title that
// matches no record changes nothing.
void DiaryPage::Command23_Click() {
    dialogs::unloadCalendar();
    page_->editor().hide();
    if (!shell::confirmDelete()) return;
    const std::string title = page_->grid()->textMatrix(1, kTitleCol).toStdString();
    if (title.empty()) return;
    try {
        // The source is the whole table here, as the current record is about to be deleted through
        // it.
        if (!shell::refreshOrShowFailure(form_.Adodc1(), "rjb")) return;
        store::Recordset& records = form_.Adodc1().recordset();
        if (moveToTitle(records, title)) records.deleteCurrent();
    } catch (const std::exception& failure) {
        shell::showStoreFailure(failure);
    }
}

void DiaryPage::Command24_Click() {
    dialogs::unloadCalendar();
    platform::FlexGrid* grid = page_->grid();
    const QString date = grid->textMatrix(1, kDateCol);
    const QString title = grid->textMatrix(1, kTitleCol);
    if (date.isEmpty() || title.isEmpty()) {
        platform::MsgBox(QStringLiteral("日期和标题都不能为空"), platform::MsgStyle::Information, kSaveTitle);
        return;
    }
    // Checked before the store is touched, so an unusable title is explained without a refresh or
    // a write.
    if (auto problem = titleProblem(title)) {
        platform::MsgBox(QStringLiteral("“%1”不能用作日记的标题：%2").arg(title, *problem),
                         platform::MsgStyle::Information, QStringLiteral("输入提示"));
        return;
    }
    try {
        saveEntry(title);
    } catch (const std::exception& failure) {
        shell::showStoreFailure(failure);
    }
}

// The order carries the guarantees: cell values first, then the duplicate title, then the file,
// then the record. Each step that fails returns or throws before the next one changes anything;
// Command24_Click reports what is thrown.
void DiaryPage::saveEntry(const QString& title) {
    platform::FlexGrid* grid = page_->grid();
    store::DataControl& data = form_.Adodc1();
    if (!shell::refreshOrShowFailure(data, "rjb")) return;
    const jet::Table* table = store::sharedDatabase(data.connectionString()).findTable("rjb");
    // The first two columns of rjb are taken by position as date and title, here for the cell
    // checks and below for setValue, so their order in the table matters.
    if (!table || table->columns().size() < 2) throw jet::Error(jet::Error::Kind::NotFound, "表 rjb 没有日期和日记标题两个字段");
    const QString dateCell = grid->textMatrix(1, kDateCol);
    const auto date = shell::cellValue(1, grid->textMatrix(0, kDateCol), dateCell, dateCell.toStdString(),
                                       table->columns()[0]);
    if (!date) return;
    const auto titleValue = shell::cellValue(1, grid->textMatrix(0, kTitleCol), title, title.toStdString(),
                                             table->columns()[1]);
    if (!titleValue) return;

    store::Recordset& records = data.recordset();
    // This must precede the file: writeDiaryFile renames over an existing file and would replace
    // the body of the entry that already has this title.
    if (moveToTitle(records, title.toStdString())) {
        platform::MsgBox(QStringLiteral("此标题已经存在，请更换新的标题！"), platform::MsgStyle::Information,
                         QStringLiteral("提示"));
        return;
    }

    // The file first: a record is added only for a body that is in place.
    if (auto problem = writeDiaryFile(title, tx8_->toPlainText())) {
        platform::MsgBox(QStringLiteral("日记文件“%1.dll”没有写成：%2。\r\n日志没有保存。").arg(title, *problem),
                         platform::MsgStyle::Exclamation, kSaveTitle);
        return;
    }
    // If adding the record fails, a file without a record remains; the next save under that title
    // replaces it.
    records.addNew();
    records.setValue(size_t(0), *date);
    records.setValue(size_t(1), *titleValue);
    records.update();
    page_->editor().hide();
    platform::MsgBox(QStringLiteral("日志已经保存！"), platform::MsgStyle::OKOnly, kSaveTitle);
}

}  // namespace organizer
