// Initialising the data (Check4), and a process killed in the middle of an initialise or a
// bulk delete: every table is left either as before or as after.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "settings_fixture.h"
#include "shell/main_window.h"
#include "shell/bulk_delete_dialog.h"
#include "store/connection.h"
#include "store/jet/pager.h"
#include "support/peer_readers.h"

namespace qhtest {
namespace {

using Tables = std::map<std::string, std::vector<std::vector<std::string>>>;

// Lists the tables an initialise empties; initialised() turns a snapshot into the expected result
// by clearing these. The tests take a snapshot with everyTable(), act on the settings page and
// compare a new one, so a change to a table outside the list fails too. The kill tests act in a
// forked child and take the new snapshot in the parent.
const std::vector<std::string> kEmptied{"jcb", "jrb", "nsrb", "nzcb", "rcb", "rjb", "srb", "ysb", "zcb", "zhb"};

class InitialiseTest : public SettingsTest {
protected:
    InitialiseTest() {
        // i % 28 + 1 keeps the day valid: i = 1 gives the 2nd, 27 the 28th, 28 the 1st and 30 the
        // 3rd. The many rows and the long remark spread the data over more pages, which the stop
        // after four written pages depends on.
        for (int i = 1; i <= 30; ++i) {
            const std::string day = "2011-12-" + std::to_string(i % 28 + 1);
            folder.addRow("srb", {"1", day, "工资", "我", std::to_string(i), "", "一段备注文字，让记录占满更多的页", std::to_string(i)});
            folder.addRow("zcb", {"1", day, "午饭", "我", std::to_string(i), "", "备注", std::to_string(i)});
        }
        folder.addRow("jrb", {"工行", "2011-12-1", "100"});
        folder.addRow("jcb", {"工行", "2011-12-1", "100"});
        folder.addRow("zhb", {"工行", "100"});
        folder.addRow("ysb", {"2011-12-1", "吃饭", "300"});
        folder.addRow("rcb", {"2011-12-1", "1", "2011-12-9", "8 30", "开会"});
        folder.addRow("rjb", {"2011-12-1", "第一篇"});
        folder.addRow("nsrb", {"2011-12", "10", "1"});
        folder.addRow("nzcb", {"2011-12", "10", "1"});
        folder.addRow("srflb", {"工资", "基本", "gz"});
        folder.addRow("zcflb", {"餐饮", "午饭", "wf"});
        folder.addRow("txb", {"false"});
        folder.addRow("systuopanb", {"false"});
        folder.addRow("登陆用户记录表", {"admin", "hash"});
        folder.addRow("sztjlsb", {"2011-12", "10", "午饭", "1", "我"});
        addNamedPicture("软件皮肤", "青", pictureBytes(Qt::cyan));
        addNamedPicture("主界面", "桌面", pictureBytes(Qt::yellow));
        addNamedPicture("登陆皮肤", "登陆", pictureBytes(Qt::gray));
        QDir().mkpath(QString::fromStdString(folder.file("mydiary")));
        writeFile(folder.file("mydiary/第一篇.dll"), "今天\r\n");
    }

    Tables initialised(const Tables& before) {
        Tables after = before;
        // A name that is absent from the snapshot would be added here as an empty table and make
        // the comparison fail.
        for (const auto& table : kEmptied) after[table].clear();
        return after;
    }
};

TEST_F(InitialiseTest, NoUnticksTheBoxAndChangesNothing) {
    const Tables before = everyTable();
    openSettings();
    boxes.answer(platform::MsgResult::No);
    tick("Check4", true);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "点击此项将初始化系统内除用户信息以外的全部数据！是否继续？");
    EXPECT_EQ(boxes.last().title, "系统提示");
    EXPECT_EQ(boxes.last().style, 36);
    EXPECT_EQ(control<platform::CheckBox>(main.get(), "Check4")->value(), 0);
    EXPECT_EQ(everyTable(), before);
}

TEST_F(InitialiseTest, YesEmptiesTheTenTablesAndLeavesEverythingElse) {
    const Tables before = everyTable();
    const QByteArray diary = fileBytes(folder.file("mydiary/第一篇.dll"));
    openSettings();
    tick("Check4", true);
    EXPECT_EQ(boxTexts(), (QStringList{"点击此项将初始化系统内除用户信息以外的全部数据！是否继续？", "初始化完毕"}));
    EXPECT_EQ(boxes.last().title, "提示");
    EXPECT_EQ(boxes.last().style, 64);
    EXPECT_EQ(everyTable(), initialised(before));
    // An outside reader agrees.
    int status = 0;
    const std::string income = mdbExport(folder.file("data.dll"), "srb", &status);
    ASSERT_EQ(status, 0);
    // One line break means the heading line alone, with no record after it.
    EXPECT_EQ(std::count(income.begin(), income.end(), '\n'), 1) << income;
    const std::string users = mdbExport(folder.file("data.dll"), "yhb");
    EXPECT_NE(users.find("admin"), std::string::npos) << users;
    EXPECT_EQ(fileBytes(folder.file("mydiary/第一篇.dll")), diary);
    EXPECT_EQ(control<platform::CheckBox>(main.get(), "Check4")->value(), 1);

    // Again needs an untick (which does nothing) and a tick; empty tables stay empty.
    boxes.clear();
    tick("Check4", false);
    EXPECT_EQ(boxes.count(), 0);
    tick("Check4", true);
    EXPECT_EQ(boxTexts().size(), 2);
    EXPECT_EQ(everyTable(), initialised(before));
}

// Runs `work` in a child process that is killed in its `journal`-th batch commit once that
// commit has written `pages` pages into the file (0: right after its journal is on disk); the
// parent then reopens the file.
void killMidBatch(int journal, int pages, const std::function<void()>& work) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int journals = 0, written = 0;
        // Set in the child, so the parent's commits run without a stop. Each JournalSynced call
        // starts a new commit; the other calls count as pages, but just for the chosen commit.
        // With journal 2 and pages 1 the first commit passes uncounted, the second sync leaves
        // written at 0, and the next page stops it. With pages 0 the stop comes in the sync call
        // itself.
        jet::detail::setCommitHook([&](jet::detail::CommitStage stage, uint32_t) {
            if (stage == jet::detail::CommitStage::JournalSynced) ++journals;
            else if (journals == journal) ++written;
            if (journals == journal && written == pages) {
                char c = 'k';
                (void)!write(ready[1], &c, 1);
                // Holds the commit at this point until the kill arrives; pause() returns after a
                // handled signal, hence the loop.
                for (;;) pause();
            }
        });
        work();
        char c = 'd';
        (void)!write(ready[1], &c, 1);
        _exit(0);
    }
    char c = 0;
    // Blocks until the child reports k for stopped or d for finished, so the kill cannot come
    // before the wanted page.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(c, 'k') << "the batch ended before the stop";
    ASSERT_TRUE(WIFSIGNALED(status));
    store::closeAllDatabases();  // the parent's cached pages are the old file's
}

TEST_F(InitialiseTest, AKilledInitialiseLeavesEveryTableAsBefore) {
    const Tables before = everyTable();
    openSettings();
    // The tick happens in the child's copy of the window, so Check4 stays unticked in the parent
    // and each round, like the final tick, starts from the same state.
    for (int stopAt : {0, 1, 4}) {
        SCOPED_TRACE(stopAt);
        killMidBatch(1, stopAt, [this] { tick("Check4", true); });
        EXPECT_TRUE(QFile::exists(QString::fromStdString(jet::detail::journalPath(folder.file("data.dll")))));
        // After the stops at 1 and 4, new pages are already in data.dll, so the old content has to
        // come back when the file is reopened.
        EXPECT_EQ(everyTable(), before);
    }
    tick("Check4", true);
    EXPECT_EQ(everyTable(), initialised(before));
}

TEST_F(InitialiseTest, AKilledBulkDeleteLeavesEachKindBeforeOrAfter) {
    const Tables before = everyTable();
    openSettings();
    tick("Check3", true);
    shell::Form3* form3 = shell::bulkDeleteForm();
    ASSERT_NE(form3, nullptr);
    for (const char* box : {"Check1(0)", "Check1(1)"}) control<platform::CheckBox>(form3, box)->setValue(1);
    // Of the 30 rows in each table, 16 fall on or before the 14th and go; the 14 from the 15th to
    // the 28th stay.
    control<QLineEdit>(form3, "Text1")->setText("2011-12-14");
    // The kinds run one batch each: a kill in the second finds the first done.
    killMidBatch(2, 1, [form3] { form3->Command1_Click(); });
    const Tables middle = everyTable();
    EXPECT_NE(middle.at("srb"), before.at("srb"));
    EXPECT_EQ(middle.at("zcb"), before.at("zcb"));
    for (const auto& [table, content] : before)
        if (table != "srb") {
            EXPECT_EQ(middle.at(table), content) << table;
        }
    // Days are written without a leading zero, so they are compared as dates: as text, 2011-12-9
    // would sort after 2011-12-14.
    for (const auto& row : middle.at("srb")) EXPECT_GT(QDate::fromString(QString::fromStdString(row[1]), "yyyy-M-d"), QDate(2011, 12, 14));

    // The ticks and the date are still set in the parent's dialog. srb has nothing left to match,
    // and zcb now gets the delete that the kill cut off.
    form3->Command1_Click();
    for (const auto& row : rows("zcb")) EXPECT_GT(QDate::fromString(QString::fromStdString(row[1]), "yyyy-M-d"), QDate(2011, 12, 14));
}

}  // namespace
}  // namespace qhtest
