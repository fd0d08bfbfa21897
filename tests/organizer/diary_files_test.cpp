// Diary titles and files that the file system refuses: unsafe titles never reach it, a failed
// write adds no record, and find mode tells of a file it cannot read and goes on.
#include <QPlainTextEdit>
#include <csignal>
#include <map>
#include <sys/resource.h>

#include "diary_fixture.h"
#include "platform/flexgrid.h"

namespace qhtest {
namespace {

namespace fs = std::filesystem;
using Snapshot = std::map<std::string, std::string>;

class DiaryFilesTest : public DiaryTest {
protected:
    // Every file of the application folder with its bytes.
    Snapshot snapshot() {
        // Two snapshots are equal only if no regular file was added, removed or changed in
        // between, which is how the tests show that a refused title wrote nothing.
        Snapshot files;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
            if (entry.is_regular_file()) files[entry.path().string()] = readBytes(entry.path());
        return files;
    }
    // The date and title are set in the grid's cells directly instead of being typed through tx9,
    // so characters such as a tab or a line break reach the save unchanged.
    void trySave(const QString& title, const QString& body = QStringLiteral("正文")) {
        ms8()->setTextMatrix(1, 1, QStringLiteral("2011-12-7"));
        ms8()->setTextMatrix(1, 2, title);
        tx8()->setPlainText(body);
        press(QStringLiteral("Command24"));
    }
    // Sorted, because a directory iterator gives its entries in no fixed order. Folders are listed
    // along with files.
    std::vector<std::string> diaryNames() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path() / "mydiary"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(DiaryFilesTest, UnsafeTitlesAreRefusedBeforeAnythingIsWritten) {
    folder.addRow("srb", {"1", "2011-12-1", "工资", "本人", "100", "现金", "", "1"});
    // From inside mydiary the title "../beside" plus ".dll" leads to this file, so a save that
    // followed it would change the snapshot.
    writeBytes(folder.path() / "beside.dll", "beside");
    const QString longest = QString(83, QChar(0x6C34));  // 83 x 水: 249 bytes + ".dll" fits a name
    // One more character makes 84 x 3 + 4 = 256 bytes, just over the 255 that common Linux file
    // systems allow for a name.
    const QString tooLong = longest + QChar(0x6C34);
    const QString unsafe[] = {
        "../data", "../../qh-diary-escape", "../beside", "子/目录", "/etc/passwd", "反\\斜杠", "C:盘",
        "星*号", "问?号", "引\"号", "<小于", "大于>", "竖|线", "制表\t符", "换行\n符", QStringLiteral("响铃\x07"),
        QString(QChar(0x7F)), QString(QChar(0x85)), ".", "..", tooLong,
    };
    openDiary();
    // Taken after the page is open, so that anything the opening writes is not counted as a change
    // made by a title.
    const Snapshot before = snapshot();
    // "../../qh-diary-escape" would land beside the application folder, where the snapshot does
    // not look, so this path is checked separately.
    const fs::path outside = folder.path().parent_path() / "qh-diary-escape.dll";
    for (const QString& title : unsafe) {
        boxes.clear();
        trySave(title);
        ASSERT_EQ(boxes.count(), 1) << title.toStdString();
        EXPECT_EQ(boxes.last().title, QStringLiteral("输入提示")) << title.toStdString();
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("“%1”不能用作日记的标题：").arg(title)))
            << boxes.last().text.toStdString();
        EXPECT_EQ(snapshot(), before) << title.toStdString();
        EXPECT_FALSE(fs::exists(outside));
    }
    EXPECT_EQ(folder.rowCount("rjb"), 0u);
    EXPECT_EQ(folder.rowCount("srb"), 1u);

    // The longest title that fits is accepted, which shows that the refusals above come from the
    // titles and not from the way trySave saves.
    boxes.clear();
    trySave(longest);
    EXPECT_EQ(boxes.last().text, QStringLiteral("日志已经保存！"));
    EXPECT_EQ(diaryNames(), (std::vector<std::string>{longest.toStdString() + ".dll"}));
}

TEST_F(DiaryFilesTest, UnsafeStoredTitleIsNotReadInFindMode) {
    // The title is put straight into the table, past the check made on saving, so find mode has to
    // check stored names itself.
    folder.addRow("rjb", {"2011-1-1", "../data"});
    openDiary();
    press(QStringLiteral("Option5"));
    clickCell(ms8(), 1, 2);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("“../data”不能用作日记文件的名字："))) << boxes.last().text.toStdString();
    EXPECT_TRUE(tx8()->toPlainText().isEmpty());
}

// A file-size limit of the process stands in for a full disk: writes past it fail.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process. With it ignored, a write past the limit returns an
        // error that the page can report.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        // Only the soft limit is lowered; the hard one stays, so the destructor may raise the soft
        // limit again without privileges. The limit holds for the whole process, so keep the
        // object's scope short.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(DiaryFilesTest, FailedWriteAddsNoRecordAndLeavesNoFile) {
    openDiary();
    const fs::path diary = folder.path() / "mydiary";

    // The body does not fit on the disk.
    {
        // 3000 characters at two bytes each in GBK make 6000 bytes, well past the limit of 1000.
        // The block ends before the checks, so they run with the old limit back in force.
        FileSizeLimit limit(1000);
        trySave(QStringLiteral("太长"), QString(3000, QChar(0x5B57)));
    }
    EXPECT_EQ(boxes.last().text, QStringLiteral("日记文件“太长.dll”没有写成：磁盘空间不足。\r\n日志没有保存。"));
    EXPECT_EQ(boxes.last().style, 48);
    EXPECT_EQ(boxes.last().title, QStringLiteral("保存提示"));
    // Whatever part of the file was written before the failure has to be removed again.
    EXPECT_TRUE(fs::is_empty(diary));

    // A folder holds the file's name.
    fs::create_directories(diary / "占用.dll");
    writeBytes(diary / "占用.dll" / "inner.txt", "inner");
    trySave(QStringLiteral("占用"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("日记文件“占用.dll”没有写成：已经有一个同名的文件夹。\r\n日志没有保存。"));
    // Cleaning up after the failed write must not touch the folder that holds the name, nor the
    // file inside it.
    EXPECT_EQ(diaryNames(), (std::vector<std::string>{"占用.dll"}));
    EXPECT_EQ(readBytes(diary / "占用.dll" / "inner.txt"), "inner");

    // mydiary is gone, a file in its place.
    fs::remove_all(diary);
    writeBytes(diary, "not a folder");
    trySave(QStringLiteral("无处"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("日记文件“无处.dll”没有写成：日记文件夹 mydiary 不存在。\r\n日志没有保存。"));
    EXPECT_EQ(readBytes(diary), "not a folder");

    // Covers all three failed saves above: none may leave a record without its file.
    EXPECT_EQ(folder.rowCount("rjb"), 0u);
}

TEST_F(DiaryFilesTest, FindModeTellsOfAFileItCannotReadAndGoesOn) {
    folder.addRow("rjb", {"2011-1-1", "丢失"});
    folder.addRow("rjb", {"2011-1-2", "文件夹"});
    folder.addRow("rjb", {"2011-1-3", "完好"});
    fs::create_directories(folder.path() / "mydiary" / "文件夹.dll");
    // The file is stored in GBK with a line end after the text; the page shows it decoded and
    // without that line end.
    writeBytes(diaryFile("完好"), iconvFromUtf8("好好的\r\n", "GBK"));
    openDiary();
    press(QStringLiteral("Option5"));
    struct Case {
        int row;
        QString message, body;
    };
    const Case cases[] = {
        {1, QStringLiteral("找不到日记文件“丢失.dll”。"), QString()},
        {2, QStringLiteral("“文件夹.dll”是一个文件夹，不是日记文件。"), QString()},
        {3, QString(), QStringLiteral("好好的")},
    };
    for (const Case& c : cases) {
        boxes.clear();
        // Leftover text from another entry: a failed read must clear it, so that it is not taken
        // for the body of the entry just clicked.
        tx8()->setPlainText(QStringLiteral("上一篇"));
        clickCell(ms8(), c.row, 2);
        if (c.message.isEmpty()) {
            EXPECT_EQ(boxes.count(), 0);
        } else {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().text, c.message);
            EXPECT_EQ(boxes.last().style, 64);
            EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
        }
        EXPECT_EQ(tx8()->toPlainText(), c.body) << c.row;
    }
}

}  // namespace
}  // namespace qhtest
