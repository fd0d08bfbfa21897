// The bulk-delete dialog Form3: its kinds, the date box fed by the calendar (code 8), the
// messages of 开始删除 in the order of the kinds, and its close.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "dialogs/calendar_form.h"
#include "dialogs/input_dialogs.h"
#include "dialogs/input_targets.h"
#include "platform/twips.h"
#include "settings_fixture.h"
#include "shell/main_window.h"
#include "shell/bulk_delete_dialog.h"
#include "shell/settings_page.h"

namespace qhtest {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using platform::MsgResult;

// Describes one kind of record the dialog can delete: its tick box, its table, a builder for a row
// on a given date, and the messages for records deleted and for none matched. The tests loop over
// these descriptions, so the same steps of ticking, dating and starting run for each kind. `dated`
// is false where the date does not apply and the table is emptied whole.
struct KindRows {
    const char* box;
    const char* table;
    std::vector<std::string> (*row)(const std::string& date);
    const char* deleted;
    const char* nothing;
    bool dated;
};

// The order matters: expected messages are collected by walking this array, so it has to match the
// order in which the dialog works through its kinds. The rcb row carries two dates, and the fixed
// 2011-1-1 in its first column lies before each tested day; a delete by that column would take
// rows that should stay. Accounts have no date, so the day goes into the name to tell the rows
// apart.
const KindRows kKinds[] = {
    {"Check1(0)", "srb", [](const std::string& d) { return std::vector<std::string>{"1", d, "工资", "我", "10"}; },
     "收入记录已清空！", "当前收入记录为空！", true},
    {"Check1(1)", "zcb", [](const std::string& d) { return std::vector<std::string>{"1", d, "午饭", "我", "10"}; },
     "支出记录已清空！", "当前支出记录为空！", true},
    {"Check1(2)", "jrb", [](const std::string& d) { return std::vector<std::string>{"工行", d, "100"}; },
     "借入记录已清空", "当前借入记录为空！", true},
    {"Check1(3)", "jcb", [](const std::string& d) { return std::vector<std::string>{"工行", d, "100"}; },
     "借出记录已清空", "当前借出记录为空！", true},
    {"Check1(4)", "zhb", [](const std::string& d) { return std::vector<std::string>{"账户" + d, "100"}; },
     "账户记录已清空", "当前账户记录为空！", false},
    {"Check1(5)", "ysb", [](const std::string& d) { return std::vector<std::string>{d, "吃饭", "300"}; },
     "预算记录已清空", "当前预算记录为空！", true},
    {"Check2", "rcb", [](const std::string& d) { return std::vector<std::string>{"2011-1-1", "1", d, "8 30", "开会"}; },
     "日程记录已清空", "当前日程记录为空！", true},
};

// Opens Form3 through the Check3 box of the settings page and starts it by calling the click
// handler. bulkDeleteForm() gives null once the dialog is closed, so form3 has to be fetched again
// before the helpers look up controls in it.
class BulkDeleteTest : public SettingsTest {
protected:
    shell::Form3* openDialog() {
        openSettings();
        tick("Check3", true);
        form3 = shell::bulkDeleteForm();
        EXPECT_NE(form3, nullptr);
        return form3;
    }
    void tickKind(const char* box, bool ticked = true) {
        control<platform::CheckBox>(form3, QString::fromLatin1(box))->setValue(ticked ? 1 : 0);
    }
    QLineEdit* dateBox() { return control<QLineEdit>(form3, "Text1"); }
    // 开始删除 answered Yes; the boxes shown after the question.
    QStringList start(MsgResult answer = MsgResult::Yes) {
        boxes.clear();
        boxes.answer(answer);
        form3->Command1_Click();
        QStringList texts = boxTexts();
        EXPECT_FALSE(texts.isEmpty());
        // A failed expectation does not end the function, so front() needs its own guard against
        // an empty list.
        if (!texts.isEmpty()) {
            EXPECT_EQ(texts.front(), "是否确定清空选择的记录？");
            EXPECT_EQ(boxes.boxes().front().style, 36);
            texts.pop_front();
        }
        // Starts at 1 because box 0 is the question, which has another style.
        for (size_t i = 1; i < boxes.boxes().size(); ++i) {
            EXPECT_EQ(boxes.boxes()[i].title, "提示");
            EXPECT_EQ(boxes.boxes()[i].style, 64);
        }
        return texts;
    }
    std::vector<std::string> dates(const KindRows& kind) {
        std::vector<std::string> out;
        // Finds the column the delete goes by: 2 for rcb, 0 for ysb, 1 for the other dated tables.
        // The names are wrapped in std::string because == on two char pointers would compare
        // addresses.
        const size_t position = std::string(kind.table) == "rcb" ? 2 : std::string(kind.table) == "ysb" ? 0 : 1;
        for (const auto& row : rows(kind.table)) out.push_back(kind.dated ? row[position] : row[0]);
        return out;
    }

    shell::Form3* form3 = nullptr;
};

TEST_F(BulkDeleteTest, TheDialogFollowsItsDesign) {
    openDialog();
    EXPECT_EQ(form3->windowTitle(), "设置-删除");
    EXPECT_EQ(form3->size(), platform::twipsToPixels(6780, 3975));
    struct Placed {
        QString name, caption;
        platform::TwipsRect at;
    };
    std::vector<Placed> table{
        {"Frame1", "（删除记录）项目", {120, 120, 6615, 3735}}, {"Check2", "日程提醒记录", {360, 3240, 1575, 255}},
        {"Frame2", "操作说明", {1920, 480, 4575, 1455}},         {"Label2", "删除日期在", {1920, 2520, 1335, 255}},
        {"Text1", "", {3120, 2520, 1815, 270}},                   {"Label3", "以前的记录", {5160, 2520, 1215, 255}},
        {"Command1", "开始删除", {5160, 3120, 1095, 375}},
    };
    const char* kinds[] = {"收入记录", "支出记录", "借入记录", "借出记录", "储蓄账户", "预算记录"};
    // The boxes stand 480 twips apart, so Check1(5) has its top at 360 + 480 * 5 = 2760, and
    // Check2 follows one step lower at 3240.
    for (int i = 0; i < 6; ++i)
        table.push_back({QStringLiteral("Check1(%1)").arg(i), QString::fromUtf8(kinds[i]), {360, 360 + 480 * i, 1215, 375}});
    for (const auto& row : table) {
        QWidget* w = control(form3, row.name);
        ASSERT_NE(w, nullptr);
        // Exact equality works where the listed numbers fall on whole pixels: at 96 dpi a pixel is
        // 15 twips, and a width of 6615 is 441 pixels. On a scale that does not divide them the
        // values read back can differ by rounding.
        EXPECT_EQ(platform::twipsGeometry(w), row.at) << row.name.toStdString();
        QString caption;
        if (auto* box = qobject_cast<QGroupBox*>(w)) caption = box->title();
        else if (auto* button = qobject_cast<QAbstractButton*>(w)) caption = button->text();
        else if (auto* label = qobject_cast<QLabel*>(w)) caption = label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(w)) caption = edit->text();
        EXPECT_EQ(caption, row.caption) << row.name.toStdString();
    }
}

// The chosen day is included: with 2011-12-7 in the box the rows of the 6th and 7th go and the 8th
// stays. The dialog is reopened per kind so that no earlier tick carries over. The second start
// uses the same tick and date, finds nothing up to the 7th and reports no match.
TEST_F(BulkDeleteTest, EachKindDeletesThroughTheChosenDayAndKeepsTheDayAfter) {
    for (const auto& kind : kKinds)
        for (const char* day : {"2011-12-6", "2011-12-7", "2011-12-8"}) folder.addRow(kind.table, kind.row(day));
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.table);
        openDialog();
        tickKind(kind.box);
        if (kind.dated) dateBox()->setText("2011-12-7");
        EXPECT_EQ(start(), QStringList{QString::fromUtf8(kind.deleted)});
        const std::vector<std::string> left = kind.dated ? std::vector<std::string>{"2011-12-8"} : std::vector<std::string>{};
        EXPECT_EQ(dates(kind), left);
        // Again: nothing is left to match.
        EXPECT_EQ(start(), QStringList{QString::fromUtf8(kind.nothing)});
        form3->close();
    }
}

TEST_F(BulkDeleteTest, ADateBeforeEveryRecordSaysNothingMatchedAndKeepsThem) {
    for (const auto& kind : kKinds)
        if (kind.dated) folder.addRow(kind.table, kind.row("2011-12-7"));
    openDialog();
    for (const auto& kind : kKinds)
        if (kind.dated) tickKind(kind.box);
    // The blanks around the date must be ignored; otherwise the text would be refused instead of
    // giving the no-match messages. The 6th is one day before the records, just outside the bound.
    dateBox()->setText("  2011-12-6 ");
    QStringList expected;
    for (const auto& kind : kKinds)
        if (kind.dated) expected << QString::fromUtf8(kind.nothing);
    EXPECT_EQ(start(), expected);
    for (const auto& kind : kKinds)
        if (kind.dated) {
            EXPECT_EQ(rows(kind.table).size(), 1u) << kind.table;
        }
}

TEST_F(BulkDeleteTest, AccountsAloneHideTheDateBoxAndGoWhole) {
    folder.addRow("zhb", {"工行", "100"});
    folder.addRow("zhb", {"建行", "50"});
    folder.addRow("srb", {"1", "2011-1-1", "工资", "我", "10"});
    openDialog();
    // Typed before the tick so that the tick can be seen to empty the box. Unticking shows the box
    // again but does not bring the text back.
    dateBox()->setText("2011-12-7");
    tickKind("Check1(4)");
    EXPECT_FALSE(dateBox()->isVisible());
    EXPECT_FALSE(control(form3, "Label2")->isVisible());
    EXPECT_FALSE(control(form3, "Label3")->isVisible());
    EXPECT_TRUE(control(form3, "Frame2")->isVisible());
    EXPECT_EQ(dateBox()->text(), "");
    EXPECT_EQ(start(), QStringList{"账户记录已清空"});
    EXPECT_TRUE(rows("zhb").empty());
    EXPECT_EQ(rows("srb").size(), 1u);

    tickKind("Check1(4)", false);
    EXPECT_TRUE(dateBox()->isVisible());
    EXPECT_TRUE(control(form3, "Label2")->isVisible());
    EXPECT_TRUE(control(form3, "Label3")->isVisible());
    EXPECT_EQ(dateBox()->text(), "");
}

TEST_F(BulkDeleteTest, AccountsWithDatedKindsAskForTheDateInTheOrderOfTheKinds) {
    folder.addRow("zhb", {"工行", "100"});
    folder.addRow("srb", {"1", "2011-1-1", "工资", "我", "10"});
    folder.addRow("rcb", {"2011-1-1", "1", "2011-1-1", "8 30", "开会"});
    openDialog();
    // The ticks run backwards, yet the messages follow the kinds: Check1(0) and Check1(1) ask for
    // a date, Check1(4) deletes, Check2 asks. A kind without its date does not stop the ones after
    // it, and zcb asks although it is empty, so the date is checked before the records.
    for (const char* box : {"Check2", "Check1(4)", "Check1(1)", "Check1(0)"}) tickKind(box);
    EXPECT_EQ(start(), (QStringList{"请选择日期！", "请选择日期！", "账户记录已清空", "请选择日期！"}));
    EXPECT_TRUE(rows("zhb").empty());
    EXPECT_EQ(rows("srb").size(), 1u);
    EXPECT_EQ(rows("rcb").size(), 1u);
    EXPECT_EQ(control<platform::CheckBox>(form3, "Check1(4)")->value(), 1) << "the ticks stay";
}

TEST_F(BulkDeleteTest, TextThatIsNoDateIsRefusedPerDatedKindAndDeletesNothing) {
    folder.addRow("srb", {"1", "2011-1-1", "工资", "我", "10"});
    folder.addRow("zcb", {"1", "2011-1-1", "午饭", "我", "10"});
    // The last text begins with a valid date later than both rows, so reading only its start, or
    // pasting it into a query, would delete them.
    for (const char* text : {"明天", "   ", "2011-13-1", "2011-12-7' or 1=1"}) {
        SCOPED_TRACE(text);
        openDialog();
        tickKind("Check1(0)");
        tickKind("Check1(1)");
        dateBox()->setText(QString::fromUtf8(text));
        const QString refused = QString::fromUtf8(shell::kNoDateMessage);
        EXPECT_EQ(start(), (QStringList{refused, refused}));
        EXPECT_EQ(rows("srb").size(), 1u);
        EXPECT_EQ(rows("zcb").size(), 1u);
        EXPECT_EQ(dateBox()->text(), QString::fromUtf8(text)) << "the box keeps its text";
        form3->close();
    }
}

TEST_F(BulkDeleteTest, NoTickAsksAndDoesNothingMoreAndNoStopsBeforeAnything) {
    folder.addRow("srb", {"1", "2011-1-1", "工资", "我", "10"});
    openDialog();
    // start() itself checks that the question is asked even without a tick.
    EXPECT_EQ(start(), QStringList{});
    tickKind("Check1(0)");
    dateBox()->setText("2011-12-7");
    EXPECT_EQ(start(MsgResult::No), QStringList{});
    EXPECT_EQ(rows("srb").size(), 1u);
}

TEST_F(BulkDeleteTest, TheCalendarFillsTheDateBoxAndItsCloseLocksItUntilAKindIsClicked) {
    openDialog();
    ASSERT_TRUE(dateBox()->isEnabled());
    click(dateBox());
    dialogs::Form1* calendar = dialogs::calendarForm();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(dialogs::DatePickTarget, 8);
    // The signal is emitted by hand in place of a click on a day. Target 8, set by the click on
    // the date box, is what directs the day to Text1.
    emit calendar->datePicked("2011-12-7");
    EXPECT_EQ(dateBox()->text(), "2011-12-7");
    calendar->close();
    EXPECT_FALSE(dateBox()->isEnabled());
    tickKind("Check2");
    EXPECT_TRUE(dateBox()->isEnabled());
}

TEST_F(BulkDeleteTest, ClosingTheDialogUnticksItsBoxAndClosesTheCalendarAndReopensEmpty) {
    openDialog();
    tickKind("Check1(0)");
    dateBox()->setText("2011-12-7");
    click(dateBox());
    ASSERT_NE(dialogs::calendarForm(), nullptr);
    form3->close();
    EXPECT_EQ(shell::bulkDeleteForm(), nullptr);
    EXPECT_EQ(dialogs::calendarForm(), nullptr);
    EXPECT_EQ(control<platform::CheckBox>(main.get(), "Check3")->value(), 0);

    tick("Check3", true);
    form3 = shell::bulkDeleteForm();
    ASSERT_NE(form3, nullptr);
    EXPECT_EQ(control<platform::CheckBox>(form3, "Check1(0)")->value(), 0);
    EXPECT_EQ(dateBox()->text(), "");
    tick("Check3", false);
    EXPECT_EQ(shell::bulkDeleteForm(), nullptr);

    // A page switch closes it too, and that close unticks the box.
    tick("Check3", true);
    main->navigate(24);
    EXPECT_EQ(shell::bulkDeleteForm(), nullptr);
    EXPECT_EQ(control<platform::CheckBox>(main.get(), "Check3")->value(), 0);
}

}  // namespace
}  // namespace qhtest
