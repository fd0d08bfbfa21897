// The settings page's diary wipe (格式化日志): its question, the files of mydiary alone and
// the records of rjb.
#include <QAbstractButton>

#include "diary_fixture.h"
#include "platform/controls.h"
#include "platform/flexgrid.h"
#include "shell/main_window.h"

namespace qhtest {
namespace {

namespace fs = std::filesystem;

class DiaryWipeTest : public DiaryTest {
protected:
    platform::CheckBox* check2() { return control<platform::CheckBox>(QStringLiteral("Check2")); }
    void clickCheck2() {
        // navigate brings up the settings page, and click() then toggles the box. It ticks a box
        // that was clear, so a second call in the same test would untick it.
        main->navigate(7);
        check2()->click();
    }
};

TEST_F(DiaryWipeTest, WipeOverThreeEntriesLeavesEverythingElse) {
    openDiary();
    // Each entry is typed over the one before, which stays shown after its save. The titles
    // differ, so none is refused as already used.
    for (const char* title : {"一", "二", "三"}) saveEntry("2011-12-7", QString::fromUtf8(title), QStringLiteral("正文"));
    const fs::path diary = folder.path() / "mydiary";
    // From here on come things that a wipe reaching too far would hit: another extension, a .dll
    // one level down, a directory itself named .dll, and a .dll beside mydiary.
    writeBytes(diary / "notes.txt", "notes");
    fs::create_directories(diary / "sub");
    writeBytes(diary / "sub" / "below.dll", "below");
    fs::create_directories(diary / "folder.dll");
    writeBytes(folder.path() / "beside.dll", "beside");
    folder.addRow("srb", {"1", "2011-12-1", "工资", "本人", "100", "现金", "", "1"});
    const std::string data = readBytes(folder.dataFile());
    boxes.clear();

    clickCheck2();
    // The question comes first and the completion message second, so boxes()[0] is the question.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("是否删除所有日志？"));
    EXPECT_EQ(boxes.boxes()[0].style, 65);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("提示"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("格式化完成！"));
    EXPECT_EQ(boxes.last().style, 0);
    EXPECT_EQ(boxes.last().title, QStringLiteral("晴禾理财小助手"));
    EXPECT_EQ(check2()->value(), 1);

    for (const char* title : {"一", "二", "三"}) EXPECT_FALSE(fs::exists(diaryFile(title))) << title;
    EXPECT_EQ(readBytes(diary / "notes.txt"), "notes");
    EXPECT_EQ(readBytes(diary / "sub" / "below.dll"), "below");
    EXPECT_TRUE(fs::is_directory(diary / "folder.dll"));
    EXPECT_EQ(readBytes(folder.path() / "beside.dll"), "beside");
    EXPECT_EQ(folder.rowCount("rjb"), 0u);
    EXPECT_EQ(folder.column("srb", "项目"), (std::vector<std::string>{"工资"}));

    openDiary();
    press(QStringLiteral("Option5"));
    EXPECT_EQ(gridCells(ms8()), (std::vector<QStringList>{{"", ""}}));
}

TEST_F(DiaryWipeTest, CancelUnticksTheBoxAndDeletesNothing) {
    openDiary();
    saveEntry("2011-12-7", QStringLiteral("留下"), QStringLiteral("正文"));
    boxes.clear();
    // The answer has to be set before the click, because the question is asked and answered while
    // the click is being handled.
    boxes.answer(platform::MsgResult::Cancel);
    clickCheck2();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(check2()->value(), 0);
    EXPECT_TRUE(fs::exists(diaryFile("留下")));
    EXPECT_EQ(folder.rowCount("rjb"), 1u);
}

TEST_F(DiaryWipeTest, WipeOfAnEmptyDiaryDeletesNoFile) {
    // A file without a record in rjb, as a single delete leaves it. The wipe reports completion
    // all the same but does not touch the file.
    writeBytes(diaryFile("单删剩下"), "\r\n");
    clickCheck2();
    EXPECT_EQ(boxes.last().text, QStringLiteral("格式化完成！"));
    EXPECT_TRUE(fs::exists(diaryFile("单删剩下")));
    // The box stays ticked: a second wipe takes an untick and a tick.
    boxes.clear();
    // Unticking asks nothing. The tick after it brings the question and the completion message,
    // hence 2.
    check2()->click();
    EXPECT_EQ(boxes.count(), 0);
    check2()->click();
    EXPECT_EQ(boxes.count(), 2);
}

}  // namespace
}  // namespace qhtest
