// Atomic batches: a rollback, a failure part way through a commit, or a killed process
// leaves the file with exactly the rows from before the batch.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "jet/jet_test_files.h"
#include "store/jet/pager.h"

namespace {

using jet::Value;

// Fills an expense table with 200 rows, rewrites it inside a batch and then ends the batch in
// different ways: rollback, a thrown error, a killed child process or a normal commit. JetBatch
// keeps both the rows and the raw bytes from before, and expectBefore compares a newly opened file
// with them. The commit hook is the means of stopping a commit after a chosen number of page
// writes. It is process-wide state, so it has to be cleared once a test is done with it.
std::vector<Value> expenseRow(int i) {
    // The run of 'n' is i % 50 characters long, so rows differ in size and some have an empty
    // text: i = 49 gives 49 characters and i = 50 none.
    return {Value(std::to_string(i)), Value(jet::DateTime{40000.0 + i}), Value("餐饮"), Value("我"),
            Value(jet::Currency{i * 100}), Value("现金"), Value(std::string(size_t(i % 50), 'n')), Value(int64_t(i))};
}

// Every row deleted and 300 new ones added, as a grid save does.
void rewrite(jet::Database& db, int first) {
    jet::Table& t = db.table("zcb");
    // The ids are fetched once, before the first row is removed.
    for (auto id : t.rowIds()) t.remove(id);
    for (int i = first; i < first + 300; ++i) t.insert(expenseRow(i));
}

class JetBatch : public ::testing::Test {
protected:
    void SetUp() override {
        path = jettest::newDatabase(dir, {jettest::expenseTable()});
        auto db = jet::Database::open(path.string());
        // One batch around all 200 inserts makes them a single commit instead of 200.
        db->beginBatch();
        for (int i = 0; i < 200; ++i) db->table("zcb").insert(expenseRow(i));
        db->commitBatch();
        before = jettest::allRows(db->table("zcb"));
        bytesBefore = jettest::fileBytes(path);
    }
    // The hooks set by the tests capture a local counter by reference, so none may stay installed
    // after its test ends.
    void TearDown() override { jet::detail::setCommitHook(nullptr); }

    // Opening comes first because it is the open that rolls back a journal left by a killed
    // commit, in ReadOnly mode too. After that the journal must be gone and the file equal byte
    // for byte, which is stricter than equal rows.
    void expectBefore() {
        auto db = jet::Database::open(path.string(), jet::Database::Mode::ReadOnly);
        EXPECT_FALSE(std::filesystem::exists(jet::detail::journalPath(path.string())));
        EXPECT_EQ(jettest::allRows(db->table("zcb")), before);
        EXPECT_TRUE(jettest::fileBytes(path) == bytesBefore);
    }

    qhtest::TempDir dir;
    std::filesystem::path path;
    std::vector<std::vector<Value>> before;
    std::vector<uint8_t> bytesBefore;
};

TEST_F(JetBatch, RollbackLeavesTheFileAsItWas) {
    auto db = jet::Database::open(path.string());
    db->beginBatch();
    rewrite(*db, 1000);
    // The connection that holds the batch already sees its own 300 new rows.
    EXPECT_EQ(db->table("zcb").rowCount(), 300u);
    db->rollbackBatch();
    EXPECT_EQ(jettest::allRows(db->table("zcb")), before);
    expectBefore();
    // the engine goes on from the state before the batch
    db->table("zcb").insert(expenseRow(5000));
    EXPECT_EQ(db->table("zcb").rowCount(), 201u);
}

TEST_F(JetBatch, FailurePartWayThroughCommitRestoresTheFile) {
    int written = 0;
    jet::detail::setCommitHook([&](jet::detail::CommitStage stage, uint32_t) {
        // Counts page writes only and throws on the third, so some pages of the batch are already
        // in the file when the commit fails.
        if (stage == jet::detail::CommitStage::PageWritten && ++written == 3)
            throw jet::Error(jet::Error::Kind::Io, "injected write failure");
    });
    auto db = jet::Database::open(path.string());
    db->beginBatch();
    rewrite(*db, 1000);
    EXPECT_THROW(db->commitBatch(), jet::Error);
    // Still 3, so no further page write was reported after the failure, not even while the old
    // state was put back.
    EXPECT_EQ(written, 3);
    jet::detail::setCommitHook(nullptr);
    EXPECT_EQ(jettest::allRows(db->table("zcb")), before);
    expectBefore();
}

// The journal of a batch that changes hundreds of pages is written in pieces; a failure part
// way through writing them into the file still puts every one back.
TEST_F(JetBatch, LargeBatchIsRolledBackWhole) {
    {
        auto db = jet::Database::open(path.string());
        db->beginBatch();
        for (int i = 0; i < 8000; ++i) db->table("zcb").insert(expenseRow(i));
        db->commitBatch();
        before = jettest::allRows(db->table("zcb"));
        bytesBefore = jettest::fileBytes(path);
    }
    int written = 0;
    jet::detail::setCommitHook([&](jet::detail::CommitStage stage, uint32_t) {
        if (stage == jet::detail::CommitStage::PageWritten && ++written == 150)
            throw jet::Error(jet::Error::Kind::Io, "injected write failure");
    });
    auto db = jet::Database::open(path.string());
    jet::Table& t = db->table("zcb");
    db->beginBatch();
    t.clear();
    t.append([](const jet::Table::RowSink& add) {
        for (int i = 0; i < 9000; ++i) add(expenseRow(20000 + i));
    });
    EXPECT_THROW(db->commitBatch(), jet::Error);
    jet::detail::setCommitHook(nullptr);
    EXPECT_EQ(jettest::allRows(t), before);
    expectBefore();
}

// A child process rewrites the table and is killed while its commit writes into the file.
void killMidCommit(const std::filesystem::path& path) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int written = 0;
        // Set after the fork, so the hook exists in the child's memory and the parent's commits
        // are not affected.
        jet::detail::setCommitHook([&](jet::detail::CommitStage stage, uint32_t) {
            if (stage == jet::detail::CommitStage::PageWritten && ++written == 5) {
                char c = 'k';
                (void)!write(ready[1], &c, 1);
                // The child reports first and then waits here inside the commit, so the kill
                // always arrives after the fifth page and never after the end of the batch.
                for (;;) pause();
            }
        });
        auto db = jet::Database::open(path.string());
        db->beginBatch();
        rewrite(*db, 1000);
        db->commitBatch();
        _exit(3);  // not reached
    }
    char c = 0;
    // Blocks until the child has reached that page.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    // SIGKILL cannot be caught, so no destructor or error path in the child gets a chance to tidy
    // up the file.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone before anyone opens the file again.
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(std::filesystem::exists(jet::detail::journalPath(path.string())));
}

TEST_F(JetBatch, KilledProcessIsRolledBackAtTheNextOpen) {
    killMidCommit(path);
    // Must be checked before expectBefore, whose open undoes the half-written batch.
    EXPECT_FALSE(jettest::fileBytes(path) == bytesBefore);  // the batch was half written
    expectBefore();
}

// A process that had the file open when a writer died rolls the journal back before it
// reads again; of several processes that come at once, one rolls it back, and all read the
// rows from before.
TEST_F(JetBatch, KilledWritersJournalIsRolledBackByWhoeverComesFirst) {
    auto open = jet::Database::open(path.string(), jet::Database::Mode::ReadOnly);
    EXPECT_EQ(jettest::allRows(open->table("zcb")), before);
    killMidCommit(path);
    std::vector<pid_t> readers;
    for (int i = 0; i < 4; ++i) {
        pid_t child = fork();
        if (child == 0) {
            try {
                auto db = jet::Database::open(path.string(), jet::Database::Mode::ReadOnly);
                _exit(db->table("zcb").rowCount() == before.size() ? 0 : 1);
            } catch (...) {
                _exit(2);
            }
        }
        readers.push_back(child);
    }
    EXPECT_EQ(jettest::allRows(open->table("zcb")), before);
    for (pid_t child : readers) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    expectBefore();
}

TEST_F(JetBatch, JournalOfAnotherVersionOfTheFileIsNotApplied) {
    auto older = jettest::fileBytes(path);
    // The temporary database is closed at the end of this statement. The journal that follows
    // therefore belongs to a file with 201 rows, while the copy in older has 200.
    jet::Database::open(path.string())->table("zcb").insert(expenseRow(400));
    killMidCommit(path);
    {
        // The stream is closed at the end of this block, so the restored bytes are written out
        // before the open below.
        std::ofstream restore(path, std::ios::binary | std::ios::trunc);  // a backup put back
        restore.write(reinterpret_cast<const char*>(older.data()), std::streamsize(older.size()));
    }
    try {
        jet::Database::open(path.string());
        ADD_FAILURE() << "opened with a journal of another version";
    } catch (const jet::Error& e) {
        EXPECT_NE(std::string(e.what()).find("remove the journal"), std::string::npos) << e.what();
    }
    // The refused open must not have changed the restored file. Once the journal is removed by
    // hand, the file opens normally.
    EXPECT_TRUE(jettest::fileBytes(path) == older);
    std::filesystem::remove(jet::detail::journalPath(path.string()));
    expectBefore();
}

TEST_F(JetBatch, ConversionErrorInsideABatchLosesOnlyThatRow) {
    auto db = jet::Database::open(path.string());
    jet::Table& t = db->table("zcb");
    db->beginBatch();
    t.insert(expenseRow(1));
    auto bad = expenseRow(2);
    // Column 4 holds a Currency, and this text cannot be converted to one.
    bad[4] = Value("no money");
    EXPECT_THROW(t.insert(bad), jet::Error);
    t.insert(expenseRow(3));
    db->commitBatch();
    // 200 rows plus the two good inserts, counted through a second connection so that the number
    // comes from the file.
    EXPECT_EQ(jet::Database::open(path.string())->table("zcb").rowCount(), 202u);
}

TEST_F(JetBatch, WritesOutsideABatchAreOnDiskWhenTheyReturn) {
    auto writer = jet::Database::open(path.string());
    writer->table("zcb").insert(expenseRow(7));
    EXPECT_FALSE(std::filesystem::exists(jet::detail::journalPath(path.string())));
    // The writer is still open, so the new row cannot depend on its being closed.
    auto reader = jet::Database::open(path.string(), jet::Database::Mode::ReadOnly);
    EXPECT_EQ(reader->table("zcb").rowCount(), 201u);
}

// Several connections to one file, as the pages' data controls have: each sees the others'
// writes, and writes after them.
TEST_F(JetBatch, TwoOpenDatabasesSeeEachOthersWrites) {
    auto a = jet::Database::open(path.string());
    auto b = jet::Database::open(path.string());
    // Makes b read the table before a writes, so b has to notice that what it knows is out of
    // date.
    EXPECT_EQ(b->table("zcb").rowCount(), 200u);
    a->table("zcb").insert(expenseRow(300));
    EXPECT_EQ(b->table("zcb").rowCount(), 201u);
    b->table("zcb").insert(expenseRow(301));
    auto rows = jettest::allRows(a->table("zcb"));
    ASSERT_EQ(rows.size(), 202u);
    EXPECT_EQ(rows[200], expenseRow(300));
    EXPECT_EQ(rows[201], expenseRow(301));
}

// The program writes the header guard through its own handle while the engine runs; the
// engine never writes those bytes back.
TEST_F(JetBatch, CommitsLeaveTheHeaderGuardAlone) {
    auto db = jet::Database::open(path.string());
    db->beginBatch();
    rewrite(*db, 1000);
    {
        // Written between the batch's changes and its commit, so a header page kept in memory
        // since the start of the batch would bring the old bytes back.
        std::fstream guard(path, std::ios::in | std::ios::out | std::ios::binary);
        guard.seekp(1);
        guard.write("\0\0", 2);
    }
    db->commitBatch();
    // A write outside a batch must spare the two bytes at offsets 1 and 2 as well.
    db->table("zcb").insert(expenseRow(9));
    auto bytes = jettest::fileBytes(path);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 0);
}

}  // namespace
