// Backup and restore (Form13): exact byte copies both ways, the progress bar, the prompts
// and the file dialog, and a restore that nothing from the old file survives.
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/flexgrid.h"
#include "settings_fixture.h"
#include "shell/backup_restore_window.h"
#include "shell/main_window.h"
#include "store/paths.h"

namespace qhtest {
namespace {

using platform::MsgResult;

// Runs whole backups and restores through Form13 and compares the files byte by byte. A test picks
// an option on the main window to bring the form up, queues a file for the dialog and calls
// Command1_Click directly, then checks the recorded boxes and bar values against data.dll. One srb
// row is there from the start, so counts in that table begin at one.
class BackupRestoreTest : public SettingsTest {
protected:
    BackupRestoreTest() {
        folder.addRow("srb", {"1", "2011-12-7", "工资", "我", "5000"});
        openSettings();
    }
    // Brings the form up in the mode of `option`. With Option14 already on, window("Option14")
    // goes to Option16 and back, so setValue(true) is a real change and the call can be repeated,
    // as run() does after a test's own call.
    shell::Form13* window(const char* option) {
        auto* button = control<platform::OptionButton>(main.get(), option);
        if (button->value()) {  // selecting the selected one again runs nothing
            const char* other = QString(option) == "Option14" ? "Option16" : "Option14";
            control<platform::OptionButton>(main.get(), other)->setValue(true);
        }
        button->setValue(true);
        return shell::backupRestoreForm();
    }
    // The window's button with OK on the prompt and `file` from the dialog; the bar's values.
    std::vector<int> run(const char* option, const std::string& file) {
        shell::Form13* form = window(option);
        EXPECT_NE(form, nullptr);
        std::vector<int> values;
        // Connected after window() has switched the mode, so values set by that switch are not in
        // the list. The lambda refers to the local vector and the form outlives this call, so the
        // disconnect below must come before the return.
        QObject::connect(form->Pro1(), &QProgressBar::valueChanged, form, [&values](int v) { values.push_back(v); });
        files.choose(QString::fromStdString(file));
        boxes.clear();
        form->Command1_Click();
        QObject::disconnect(form->Pro1(), &QProgressBar::valueChanged, form, nullptr);
        return values;
    }
    QByteArray database() const { return fileBytes(folder.file("data.dll")); }
    std::string backupFile(const char* name = "backup.dat") const { return folder.file(name); }
};

TEST_F(BackupRestoreTest, BackupThenRestoreGivesBackTheDatabaseByteForByte) {
    run("Option14", backupFile());
    EXPECT_EQ(boxTexts(), (QStringList{"请指定数据库备份的位置。", "备份完成。"}));
    EXPECT_EQ(boxes.boxes()[0].title, "备份提示");
    EXPECT_EQ(boxes.boxes()[0].style, 1);
    EXPECT_EQ(boxes.last().style, 0);
    EXPECT_EQ(boxes.last().title, platform::appTitle());
    EXPECT_EQ(files.filters().back(), "*.dat|*.dat");
    const QByteArray atBackup = database();
    EXPECT_EQ(fileBytes(backupFile()), atBackup);
    // The length is given because the second byte is zero; a QByteArray made from the bare literal
    // would end before it and hold one byte.
    EXPECT_EQ(atBackup.mid(1, 2), QByteArray("\x01\x00", 2)) << "a running copy carries the running guard";

    for (int i = 0; i < 50; ++i) folder.addRow("zcb", {"1", "2011-12-8", "午饭", "我", "12"});
    ASSERT_NE(database(), atBackup);
    run("Option16", backupFile());
    EXPECT_EQ(boxTexts(), (QStringList{"请指定要还原的数据库备份文件所在的位置。", "还原完毕。"}));
    EXPECT_EQ(boxes.boxes()[0].title, "还原提示");
    EXPECT_EQ(database(), atBackup);
    EXPECT_TRUE(rows("zcb").empty());
}

// For a source of 200000 bytes the maximum is 200005; the recorded values climb to 200000 and then
// end with 0 from the reset.
TEST_F(BackupRestoreTest, TheBarRunsToTheSourceLengthOfAMaximumFiveLongerAndEndsHiddenAtZero) {
    for (int i = 0; i < 400; ++i) folder.addRow("zcb", {"1", "2011-12-8", "午饭", "我", "12", "", "备注备注备注"});
    const int length = int(database().size());
    ASSERT_GT(length, 128 * 1024);
    shell::Form13* form = window("Option14");
    EXPECT_TRUE(form->Pro1()->isVisible());
    EXPECT_EQ(form->Pro1()->value(), 0);
    const std::vector<int> values = run("Option14", backupFile());
    EXPECT_EQ(form->Pro1()->maximum(), length + 5);
    ASSERT_GE(values.size(), 3u);
    // The last entry is the reset to zero and would break the order, so the sort check stops one
    // short of it. The size check above keeps the index of the last but one in range.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end() - 1));
    EXPECT_EQ(values[values.size() - 2], length) << "the last step is the whole file";
    EXPECT_EQ(values.back(), 0);
    EXPECT_FALSE(form->Pro1()->isVisible());
}

// Covers a length mismatch both ways. The old backup is three times as long as the database and
// filled with x, so a copy that did not cut the target would leave x bytes after the new content.
TEST_F(BackupRestoreTest, CopiesEndWhereTheSourceEnds) {
    // A backup over a longer file, then a restore from a backup shorter than the database.
    writeFile(backupFile(), QByteArray(int(database().size()) * 3, 'x'));
    run("Option14", backupFile());
    EXPECT_EQ(fileBytes(backupFile()), database());
    const QByteArray small = database();
    for (int i = 0; i < 300; ++i) folder.addRow("zcb", {"1", "2011-12-8", "午饭", "我", "12", "", "一些备注"});
    ASSERT_GT(database().size(), small.size());
    run("Option16", backupFile());
    EXPECT_EQ(database(), small);
}

TEST_F(BackupRestoreTest, RestoresThatWouldDamageTheDatabaseLeaveItUnchanged) {
    writeFile(backupFile("empty.dat"), {});
    writeFile(backupFile("text.dat"), QByteArray(10000, 'a'));
    const QByteArray before = database();
    struct Case {
        std::string file;
        QString message;
        QString title;
    };
    const Case cases[] = {
        // Nothing restored is said so, with the reason, and that the current data is unchanged.
        {backupFile("empty.dat"), "还原没有完成，数据没有改变。\r\n原因：所选的文件是空的。", "系统提示"},
        {backupFile("missing.dat"), "还原没有完成，数据没有改变。\r\n原因：所选的文件不存在。", "系统提示"},
        {backupFile("text.dat"), "还原没有完成，数据没有改变。\r\n原因：所选的文件不是本系统的数据库备份文件。",
         "系统提示"},
        {folder.file("data.dll"), "还原完毕。", platform::appTitle()},
    };
    // Restoring data.dll onto itself is the one case that reports success, and it too must leave
    // the bytes as they were. Reading srb after each case shows that the database can still be
    // opened, which equal bytes alone would not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        run("Option16", c.file);
        EXPECT_EQ(database(), before);
        EXPECT_EQ(boxes.last().text, c.message);
        EXPECT_EQ(boxes.last().title, c.title);
        EXPECT_EQ(rows("srb").size(), 1u);
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(backupFile("missing.dat"))));
}

TEST_F(BackupRestoreTest, ARestoreStoppedHalfWayLeavesTheDatabaseWhole) {
    run("Option14", backupFile());
    for (int i = 0; i < 400; ++i) folder.addRow("zcb", {"1", "2011-12-8", "午饭", "我", "12", "", "备注备注备注"});
    const QByteArray before = database();
    ASSERT_GT(fileBytes(backupFile()).size(), 64 * 1024) << "the copy takes more than one step";
    shell::Form13* form = window("Option16");
    // After the fork the child has its own copy of the form, so the listener that kills it is not
    // connected in the parent.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Killed after the first step of the copy, with data.dll closed and half a copy written.
        QObject::connect(form->Pro1(), &QProgressBar::valueChanged, [](int value) {
            // SIGKILL cannot be caught, so no destructor or error path gets to tidy up. Zero is
            // skipped because it is the bar's resting value and not a step of the copy.
            if (value > 0) raise(SIGKILL);
        });
        files.choose(QString::fromStdString(backupFile()));
        form->Command1_Click();
        // Reached when no step raised the signal; the normal exit then fails the WIFSIGNALED
        // check, and _exit keeps the child from running further tests.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(database(), before);
    EXPECT_EQ(rows("zcb").size(), 400u);
}

// With source and target the same file, emptying the target before reading would lose everything.
// The row added afterwards shows that the database still takes writes.
TEST_F(BackupRestoreTest, BackingUpOntoTheDatabaseItselfLeavesItAndItsConnectionWhole) {
    const QByteArray before = database();
    run("Option14", folder.file("data.dll"));
    EXPECT_EQ(boxes.last().text, "备份完成。");
    EXPECT_EQ(database(), before);
    folder.addRow("zcb", {"1", "2011-12-8", "午饭", "我", "12"});
    EXPECT_EQ(rows("zcb").size(), 1u);
}

TEST_F(BackupRestoreTest, CancelOnThePromptOrTheDialogStopsBeforeAnyFile) {
    shell::Form13* form = window("Option14");
    boxes.answer(MsgResult::Cancel);
    form->Command1_Click();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(files.filters().empty()) << "no dialog after Cancel";

    run("Option14", backupFile());  // a file chosen once...
    // The remove succeeds only if the run above wrote the file. It also prepares the last check,
    // since a remembered path would make the file appear again.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(backupFile())));
    boxes.clear();
    files.cancel();
    form->Command1_Click();  // ...does not stay chosen
    EXPECT_EQ(boxTexts(), QStringList{"请指定数据库备份的位置。"});
    EXPECT_FALSE(QFile::exists(QString::fromStdString(backupFile())));
}

TEST_F(BackupRestoreTest, TheOtherOptionSwitchesTheSameWindowAndPageSwitchesLeaveItOpen) {
    shell::Form13* backup = window("Option14");
    EXPECT_EQ(backup->windowTitle(), "数据备份");
    EXPECT_EQ(control<QPushButton>(backup, "Command1")->text(), "开始备份");
    EXPECT_EQ(control<QGroupBox>(backup, "Frame1")->title(), "数据备份");
    shell::Form13* restore = window("Option16");
    EXPECT_EQ(restore, backup);
    EXPECT_EQ(restore->windowTitle(), "数据还原");
    EXPECT_EQ(control<QPushButton>(restore, "Command1")->text(), "开始还原");
    EXPECT_EQ(control<QLabel>(restore, "Label1")->text(),
              "数据还原说明：数据还原后，备份的数据将覆盖当前数据，系统将显示备份的数据。");
    main->navigate(24);
    EXPECT_EQ(shell::backupRestoreForm(), restore);
    EXPECT_TRUE(restore->isVisible());
    restore->close();
}

// One user is added before the backup and one after it. Page 4 loads both before the restore, so a
// list or connection kept from then would show up in the grid.
TEST_F(BackupRestoreTest, AfterARestoreTheNextPageShowsTheRestoredDataAndSavesLandInIt) {
    folder.addUser("备份时的用户", "pw");
    run("Option14", backupFile());
    folder.addUser("还原前的用户", "pw");
    main->navigate(4);  // the users page, read from the old file
    run("Option16", backupFile());

    main->navigate(4);
    auto* grid = control<platform::FlexGrid>(main.get(), "ms5");
    QStringList names;
    for (int r = 1; r < grid->rows(); ++r) names << grid->textMatrix(r, 1);
    EXPECT_EQ(names, (QStringList{"admin", "备份时的用户"}));
    // Saving writes the page back to yhb; from a stale page it would bring the later user into the
    // restored file.
    control<QPushButton>(main.get(), "Command15")->click();  // 保存
    EXPECT_EQ(folder.column("yhb", "用户名"), (std::vector<std::string>{"admin", "备份时的用户"}));
    EXPECT_EQ(boxes.last().text, "保存成功");
    folder.addRow("srb", {"2", "2011-12-9", "奖金", "我", "100"});
    EXPECT_EQ(rows("srb").size(), 2u);
}

}  // namespace
}  // namespace qhtest
