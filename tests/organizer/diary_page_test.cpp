// The diary page: writing an entry through the grid's editor and the calendar, 保存日志 with
// its file in the national encoding, finding entries again, 删除 and the mode rules.
#include <QAbstractButton>
#include <QPlainTextEdit>

#include "dialogs/calendar_form.h"
#include "dialogs/input_dialogs.h"
#include "dialogs/input_targets.h"
#include "diary_fixture.h"
#include "organizer/diary_page.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"
#include "shell/main_window.h"
#include "support/peer_readers.h"

namespace qhtest {
namespace {

using Rows = std::vector<QStringList>;
using Records = std::vector<std::vector<std::string>>;

// The text that tells a stored entry from a refused one: a refusal also brings a box, so a test
// that looked at the number of boxes alone could not tell the two apart.
const QString kSaved = QStringLiteral("日志已经保存！");

class DiaryPageTest : public DiaryTest {
protected:
    // True needs all three buttons enabled, so false may mean that just one of them is disabled. A
    // test that wants all of them disabled has to ask each one, as ModeRulesOnReopening does.
    bool buttonsEnabled() {
        return control<QWidget>("Command22")->isEnabled() && control<QWidget>("Command23")->isEnabled() &&
               control<QWidget>("Command24")->isEnabled();
    }
    // No calendar form at all counts as not shown, so a test may ask before a date cell was ever
    // clicked.
    static bool calendarShown() {
        QWidget* form = dialogs::calendarForm();
        return form && form->isVisible();
    }
    // ASSERT_GE returns from this helper alone: with no box shown it keeps last() from being asked
    // for, while the calling test goes on.
    void expectLastBox(const QString& text, int style, const QString& title) {
        ASSERT_GE(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, text);
        EXPECT_EQ(boxes.last().style, style);
        EXPECT_EQ(boxes.last().title, title);
    }
    // A diary entry as an older run of the program left it: its record and its file.
    void storeEntry(const std::string& title, const std::string& fileBytes) {
        // The date is the same for each stored entry, and the bytes go into the file unconverted,
        // so the caller decides the encoding and the line breaks.
        folder.addRow("rjb", {"2011-1-1", title});
        writeBytes(diaryFile(title), fileBytes);
    }
};

TEST_F(DiaryPageTest, FirstOpeningStartsAnEmptyEntryInWriteMode) {
    // Loading the main window leaves both options unset; the first opening of the page sets
    // Option6, and with it mode 0.
    EXPECT_FALSE(control<QAbstractButton>("Option6")->isChecked());
    EXPECT_FALSE(control<QAbstractButton>("Option5")->isChecked());
    openDiary();
    EXPECT_TRUE(control<QWidget>("Frame10")->isVisible());
    EXPECT_TRUE(control<QAbstractButton>("Option6")->isChecked());
    EXPECT_EQ(page().diaryMode(), 0);
    // gridCells leaves out the heading row 0 and the leading column 0, so an empty entry is one
    // pair of empty texts. The headings are read through textMatrix instead.
    EXPECT_EQ(gridCells(ms8()), (Rows{{"", ""}}));
    EXPECT_EQ(ms8()->textMatrix(0, 1), QStringLiteral("日期"));
    EXPECT_EQ(ms8()->textMatrix(0, 2), QStringLiteral("标题"));
    EXPECT_EQ(ms8()->colWidth(0), 300);
    EXPECT_EQ(ms8()->colWidth(1), 1392);
    EXPECT_EQ(ms8()->colWidth(2), 1392);
    EXPECT_EQ(ms8()->rowHeight(1), 300);
    EXPECT_TRUE(tx8()->toPlainText().isEmpty());
    EXPECT_TRUE(buttonsEnabled());
    EXPECT_FALSE(tx9()->isVisible());
}

TEST_F(DiaryPageTest, ThreeLineBodyIsSavedInTheNationalEncodingAndFoundAgain) {
    openDiary();
    // A click on the date column opens the editor and the calendar together; the title column
    // opens the editor alone.
    clickCell(ms8(), 1, 1);
    ASSERT_TRUE(calendarShown());
    EXPECT_EQ(dialogs::DatePickTarget, 5);
    // The calendar lies 300 twips below the editor's top.
    const QPoint editorOnScreen = tx9()->mapToGlobal(QPoint(0, 0));
    // The distance is given in twips and the screen position in pixels, hence the conversion; two
    // pixels either way are allowed.
    EXPECT_NEAR(dialogs::calendarForm()->y(), editorOnScreen.y() + platform::twipsToPixelsY(300), 2);
    dialogs::Form1* calendar = dialogs::calendarForm();
    // The cell is found by its text, so the test does not depend on where the month's first day
    // lies among the cells.
    int day7 = 0;
    while (calendar->dayCell(day7)->text() != QStringLiteral("7")) ++day7;
    // The double click closes the calendar and puts the date into the cell and the editor at once,
    // but the editor stays on column 1. It takes Enter to go on to the title.
    calendar->Label3_DblClick(day7);
    EXPECT_FALSE(calendarShown());
    EXPECT_EQ(ms8()->textMatrix(1, 1), QStringLiteral("2011-12-7"));
    EXPECT_EQ(tx9()->text(), QStringLiteral("2011-12-7"));
    pressKey(tx9(), Qt::Key_Return);
    ASSERT_EQ(ms8()->col(), 2);
    typeText(tx9(), QStringLiteral("冬日"));
    pressKey(tx9(), Qt::Key_Return);
    EXPECT_FALSE(tx9()->isVisible());
    const std::string lines = "第一行\n第二行：晴，有风\n第三行 end";
    tx8()->setPlainText(QString::fromStdString(lines));
    press("Command24");
    expectLastBox(kSaved, 0, QStringLiteral("保存提示"));

    // The body has two line breaks and none at its end, the file has three: each line is written
    // with CR LF after it, the last one too.
    const std::string expected = iconvFromUtf8("第一行\r\n第二行：晴，有风\r\n第三行 end\r\n", "GB18030");
    EXPECT_EQ(readBytes(diaryFile("冬日")), expected);
    // For this text GB18030 and GBK give the same bytes, so it cannot show which of the two the
    // program writes; BodyOutsideGbkIsSavedAndReadBack can.
    EXPECT_EQ(expected, iconvFromUtf8("第一行\r\n第二行：晴，有风\r\n第三行 end\r\n", "GBK"));
    EXPECT_EQ(folder.records("rjb"), (Records{{"2011-12-7", "冬日"}}));
    // A second reader looks at the data file: the cell's 2011-12-7 comes out as a date with a
    // midnight time, so the column holds a real date and not the typed text.
    const std::string exported = mdbExport(folder.dataFile(), "rjb");
    EXPECT_NE(exported.find("\"2011-12-07 00:00:00\",\"冬日\""), std::string::npos) << exported;
    // The saved entry stays shown.
    EXPECT_EQ(gridCells(ms8()), (Rows{{"2011-12-7", "冬日"}}));
    EXPECT_EQ(tx8()->toPlainText().toStdString(), lines);

    findEntry(1);
    EXPECT_EQ(tx8()->toPlainText().toStdString(), lines);
    EXPECT_EQ(boxes.last().text, kSaved);  // nothing more was said
}

TEST_F(DiaryPageTest, BodyOutsideGbkIsSavedAndReadBack) {
    // Hangul takes four bytes in GB18030, and so do the emoji and 𠀀, which are also surrogate
    // pairs in a QString. A conversion that worked on single UTF-16 units would break these two.
    const std::string body = "韩文 한국어\n表情 😀 与 𠀀\n欧元 €";
    openDiary();
    saveEntry("2011-12-7", "外字", QString::fromStdString(body));
    expectLastBox(kSaved, 0, QStringLiteral("保存提示"));
    const std::string crlf = "韩文 한국어\r\n表情 😀 与 𠀀\r\n欧元 €\r\n";
    EXPECT_EQ(readBytes(diaryFile("外字")), iconvFromUtf8(crlf, "GB18030"));
    int status = 0;
    // The status of a pipeline is that of its last command, here iconv. This checks the test's own
    // premise: if 한 fitted into GBK, the comparison above would say less about GB18030.
    runCommand("printf '%s' " + shellQuote("한") + " | iconv -f UTF-8 -t GBK >/dev/null 2>&1", &status);
    EXPECT_NE(status, 0) << "Hangul should lie outside GBK";
    findEntry(1);
    EXPECT_EQ(tx8()->toPlainText().toStdString(), body);
}

TEST_F(DiaryPageTest, FilesWrittenByAnotherProgramAreReadWithTheirLineBreaks) {
    // content is the file's text before conversion and body what tx8 has to show, with each kind
    // of line break turned into a single \n.
    struct Case {
        std::string title, content, body;
        bool throughIconv;
    };
    // A final line break ends its line and begins no new one: "\r\n中间\r\n\r\n" is the three lines
    // empty, 中间 and empty, which joined give "\n中间\n". The lone byte FF becomes U+FFFD, in UTF-8
    // EF BF BD.
    const Case cases[] = {
        {"回车换行", "第一行\r\n第二行\r\n", "第一行\n第二行", true},
        {"只有回车", "第一行\r第二行\r", "第一行\n第二行", true},
        {"末行无换行", "第一行\r\n第二行", "第一行\n第二行", true},
        {"空行", "\r\n中间\r\n\r\n", "\n中间\n", true},
        {"欧元", "欧元€\r\n", "欧元€", true},
        {"坏字节", "ab\xff\r\n", "ab\xEF\xBF\xBD", false},
    };
    // The last case goes into its file as it stands, since a single FF is not valid UTF-8 and
    // iconv would reject it as input.
    for (const Case& c : cases) storeEntry(c.title, c.throughIconv ? iconvFromUtf8(c.content, "GBK") : c.content);
    openDiary();
    press("Option5");
    // Six entries and the heading row make 7 rows. The rows follow the order of storing, so case i
    // is found in row i + 1.
    ASSERT_EQ(ms8()->rows(), int(std::size(cases)) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        clickCell(ms8(), int(i) + 1, 2);
        EXPECT_EQ(tx8()->toPlainText().toStdString(), cases[i].body) << cases[i].title;
    }
    // The undecodable byte is replaced without a message too.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DiaryPageTest, EmptyBodyIsAFileOfOneLineBreak) {
    openDiary();
    saveEntry("2011-12-7", "空白");
    expectLastBox(kSaved, 0, QStringLiteral("保存提示"));
    // An empty body still counts as one line, and that line gets its CR LF.
    EXPECT_EQ(readBytes(diaryFile("空白")), "\r\n");
    // The leftover text makes the next check count: the body can be empty afterwards only if the
    // click on the title replaced it.
    tx8()->setPlainText(QStringLiteral("残留"));
    findEntry(1);
    EXPECT_TRUE(tx8()->toPlainText().isEmpty());
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(DiaryPageTest, SameTitleTwiceIsRefusedAndTheFileKept) {
    openDiary();
    saveEntry("2011-12-7", "Abc", QStringLiteral("一"));
    // The saved entry is still in the grid, so the second save meets its own title again, this
    // time with another body.
    tx8()->setPlainText(QStringLiteral("二"));
    press("Command24");
    expectLastBox(QStringLiteral("此标题已经存在，请更换新的标题！"), 64, QStringLiteral("提示"));
    EXPECT_EQ(folder.rowCount("rjb"), 1u);
    // The file still holds the first body, so the title is checked before anything is written to
    // the file.
    EXPECT_EQ(readBytes(diaryFile("Abc")), iconvFromUtf8("一\r\n", "GB18030"));
    // Titles are compared character for character.
    saveEntry("2011-12-8", "abc", QStringLiteral("三"));
    expectLastBox(kSaved, 0, QStringLiteral("保存提示"));
    EXPECT_EQ(folder.column("rjb", "日记标题"), (std::vector<std::string>{"Abc", "abc"}));
}

TEST_F(DiaryPageTest, AnEntryWithoutDateOrTitleOrWithADateThatIsNoDateSavesNothing) {
    openDiary();
    // Only the date.
    writeEntry("2011-12-7", "");
    press("Command24");
    expectLastBox(QStringLiteral("日期和标题都不能为空"), 64, QStringLiteral("保存提示"));
    // A title still only in the editor has not reached its cell.
    clickCell(ms8(), 1, 2);
    // Without Enter the text stays in tx9. The save reads the grid's cells, finds the title empty
    // and refuses as before.
    typeText(tx9(), QStringLiteral("未提交"));
    press("Command24");
    expectLastBox(QStringLiteral("日期和标题都不能为空"), 64, QStringLiteral("保存提示"));
    // A date cell that is no date gets the grid's message.
    press("Command22");
    writeEntry("明天", "计划", QStringLiteral("正文"));
    press("Command24");
    // Both cells are filled here, so the check for empty cells passes and the date check is
    // reached. The message names the row, the column and the refused text.
    expectLastBox(QStringLiteral("第1行“日期”列的“明天”不是有效的日期，日期请写成 2011-12-7 的样子。\r\n"
                                 "保存没有进行，表中的记录保持不变。"),
                  64, QStringLiteral("输入提示"));
    EXPECT_EQ(folder.rowCount("rjb"), 0u);
    // None of the three refusals left a file behind either. is_empty throws for a missing folder,
    // so this also needs the mydiary made at loading.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "mydiary"));
}

TEST_F(DiaryPageTest, DeleteRemovesTheShownEntrysRecordAndKeepsItsFile) {
    // Two older records stand before the new one, so a delete that took the first record instead
    // of the shown one would be noticed.
    storeEntry("甲", "甲\r\n");
    storeEntry("乙", "乙\r\n");
    openDiary();
    saveEntry("2011-12-7", "丙", QStringLiteral("丙的正文"));
    boxes.clear();
    press("Command23");
    expectLastBox(QStringLiteral("是否需要删除?"), 65, QStringLiteral("温馨提示"));
    EXPECT_EQ(folder.column("rjb", "日记标题"), (std::vector<std::string>{"甲", "乙"}));
    EXPECT_TRUE(std::filesystem::exists(diaryFile("丙")));
    // The delete leaves the grid and the body filled, which is why the same entry can be saved
    // again below without being typed anew.
    EXPECT_EQ(gridCells(ms8()), (Rows{{"2011-12-7", "丙"}}));
    EXPECT_EQ(tx8()->toPlainText(), QStringLiteral("丙的正文"));
    // Stored again under the same title, the file is replaced.
    tx8()->setPlainText(QStringLiteral("新的正文"));
    // The file of 丙 still exists, yet the title is accepted: the check for a used title goes by
    // the records and not by the files.
    press("Command24");
    expectLastBox(kSaved, 0, QStringLiteral("保存提示"));
    EXPECT_EQ(folder.column("rjb", "日记标题"), (std::vector<std::string>{"甲", "乙", "丙"}));
    EXPECT_EQ(readBytes(diaryFile("丙")), iconvFromUtf8("新的正文\r\n", "GB18030"));

    // Cancel changes nothing; an entry never saved deletes nothing.
    boxes.answer(platform::MsgResult::Cancel);
    press("Command23");
    EXPECT_EQ(folder.rowCount("rjb"), 3u);
    press("Command22");
    // No record bears this title, so the delete finds nothing to remove, and the unsaved entry
    // stays in the grid.
    writeEntry("2011-12-8", "丁");
    press("Command23");
    EXPECT_EQ(folder.column("rjb", "日记标题"), (std::vector<std::string>{"甲", "乙", "丙"}));
    EXPECT_EQ(gridCells(ms8()), (Rows{{"2011-12-8", "丁"}}));
}

TEST_F(DiaryPageTest, ModeRulesOnReopening) {
    storeEntry("旧", "旧\r\n");
    openDiary();
    writeEntry("2011-12-7", "半成品", QStringLiteral("写了一半"));
    // Leaving the page in write mode keeps an unfinished entry for the next opening. Leaving it in
    // find mode, further down, brings a new empty one.
    main->navigate(24);
    openDiary();
    EXPECT_EQ(gridCells(ms8()), (Rows{{"2011-12-7", "半成品"}}));
    EXPECT_EQ(tx8()->toPlainText(), QStringLiteral("写了一半"));

    press("Option5");
    EXPECT_EQ(page().diaryMode(), 1);
    EXPECT_FALSE(control<QWidget>("Command22")->isEnabled());
    EXPECT_FALSE(control<QWidget>("Command23")->isEnabled());
    EXPECT_FALSE(control<QWidget>("Command24")->isEnabled());
    EXPECT_EQ(gridCells(ms8()), (Rows{{"2011-1-1", "旧"}}));
    EXPECT_EQ(tx8()->toPlainText(), QStringLiteral("写了一半"));  // until a title is clicked
    // A date cell reads nothing and opens no editor or calendar.
    clickCell(ms8(), 1, 1);
    EXPECT_TRUE(tx8()->toPlainText().isEmpty());
    EXPECT_FALSE(tx9()->isVisible());
    EXPECT_FALSE(calendarShown());

    main->navigate(24);
    openDiary();
    EXPECT_EQ(page().diaryMode(), 0);
    // The half-written entry is gone by now: find mode filled the grid with the stored records,
    // and reopening starts over in write mode.
    EXPECT_EQ(gridCells(ms8()), (Rows{{"", ""}}));
    EXPECT_TRUE(tx8()->toPlainText().isEmpty());
    EXPECT_TRUE(buttonsEnabled());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DiaryPageTest, FindModeOverAnEmptyDiaryShowsOneEmptyRow) {
    openDiary();
    press("Option5");
    EXPECT_EQ(gridCells(ms8()), (Rows{{"", ""}}));
    // The blank row can be clicked like a record, but with no title there is no body to show and
    // no message about a file.
    clickCell(ms8(), 1, 2);
    EXPECT_TRUE(tx8()->toPlainText().isEmpty());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DiaryPageTest, EditorKeysBodyClickAndFrameClick) {
    openDiary();
    // The text is put in first so that the click on the grid has something to empty.
    tx8()->setPlainText(QStringLiteral("正文"));
    clickCell(ms8(), 1, 2);
    EXPECT_TRUE(tx8()->toPlainText().isEmpty());  // a grid click empties the body
    EXPECT_FALSE(calendarShown());
    typeText(tx9(), QStringLiteral("标题一"));
    // A click on the body puts a shown editor's text into the cell.
    click(tx8()->viewport());
    EXPECT_EQ(ms8()->textMatrix(1, 2), QStringLiteral("标题一"));
    EXPECT_FALSE(tx9()->isVisible());
    // Esc keeps the cell; the dropped text does not come back with a click on the body.
    clickCell(ms8(), 1, 2);
    typeText(tx9(), QStringLiteral("改"));
    pressKey(tx9(), Qt::Key_Escape);
    EXPECT_FALSE(tx9()->isVisible());
    click(tx8()->viewport());
    EXPECT_EQ(ms8()->textMatrix(1, 2), QStringLiteral("标题一"));
    // Enter in column 1 moves to column 2 and leaves the calendar open.
    clickCell(ms8(), 1, 1);
    ASSERT_TRUE(calendarShown());
    typeText(tx9(), QStringLiteral("2011-12-1"));
    pressKey(tx9(), Qt::Key_Return);
    EXPECT_EQ(ms8()->col(), 2);
    // When the editor moves to another cell it takes over that cell's text, so the date just typed
    // does not reach the title.
    EXPECT_EQ(tx9()->text(), QStringLiteral("标题一"));
    EXPECT_TRUE(tx9()->isVisible());
    EXPECT_TRUE(calendarShown());
    // A click inside the editor over column 2 does nothing; a frame click only closes the calendar.
    click(tx9());
    EXPECT_TRUE(calendarShown());
    clickAtTwips(control<QWidget>("Frame10"), 3400, 5000);
    EXPECT_FALSE(calendarShown());
    EXPECT_TRUE(tx9()->isVisible());
    pressKey(tx9(), Qt::Key_Return);
    EXPECT_FALSE(tx9()->isVisible());
    // Enter in the last column closes the editor and adds no row: the heading and the one entry
    // make 2.
    EXPECT_EQ(ms8()->rows(), 2);
    EXPECT_EQ(gridCells(ms8()), (Rows{{"2011-12-1", "标题一"}}));
}

}  // namespace
}  // namespace qhtest
