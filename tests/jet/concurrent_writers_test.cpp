// Several processes writing one file at once: batches wait for one another, a reader never
// sees half of one, and afterwards every committed row is there exactly once, for our
// engine and for mdb-export.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "jet/jet_test_files.h"
#include "store/jet/file_lock.h"
#include "support/peer_readers.h"

namespace {

using jet::Value;

constexpr int kRowsPerBatch = 20;
constexpr int kAppenders = 3, kAppendBatches = 12;
constexpr int kRewriters = 2, kRewrites = 10;
constexpr int kJettoolRuns = 2;

std::string rowKey(int writer, int batch, int row) {
    return "w" + std::to_string(writer) + "-b" + std::to_string(batch) + "-r" + std::to_string(row);
}

// 区别 tells the batch a row came in: the rows of one batch are there all together or not at all.
std::vector<Value> batchRow(int writer, int batch, int row) {
    return {Value(rowKey(writer, batch, row)), Value(jet::DateTime{43000.0 + batch}), Value("批"), Value("我"),
            Value(jet::Currency{row * 100}), Value("现金"), Value(std::string(size_t(row * 3), 'x')),
            Value(int64_t(writer * 1000 + batch))};
}

pid_t spawn(const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) {
        int code = 1;
        try {
            code = body();
        } catch (const std::exception& e) {
            fprintf(stderr, "child %d: %s\n", int(getpid()), e.what());
        }
        _exit(code);
    }
    return child;
}

int exitCode(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int appendBatches(const std::filesystem::path& path, int writer) {
    auto db = jet::Database::open(path.string());
    for (int b = 0; b < kAppendBatches; ++b) {
        db->beginBatch();
        for (int r = 0; r < kRowsPerBatch; ++r) db->table("zcb").insert(batchRow(writer, b, r));
        db->commitBatch();
    }
    return 0;
}

// Reads every row, deletes them all and adds them again, as a grid save does.
int rewriteTable(const std::filesystem::path& path) {
    auto db = jet::Database::open(path.string());
    jet::Table& t = db->table("zcb");
    for (int i = 0; i < kRewrites; ++i) {
        db->beginBatch();
        auto rows = jettest::allRows(t);
        for (auto id : t.rowIds()) t.remove(id);
        for (const auto& row : rows) t.insert(row);
        db->commitBatch();
    }
    return 0;
}

// Each batch's rows, counted by their 区别; every key at most once.
bool consistent(const std::vector<std::vector<Value>>& rows, std::string* why) {
    std::map<int64_t, int> perBatch;
    std::map<std::string, int> perKey;
    for (const auto& row : rows) {
        ++perBatch[row[7].as<int64_t>()];
        if (++perKey[row[0].as<std::string>()] > 1) {
            *why = "row " + row[0].as<std::string>() + " twice";
            return false;
        }
    }
    for (auto [batch, count] : perBatch)
        if (count != kRowsPerBatch) {
            *why = "batch " + std::to_string(batch) + " with " + std::to_string(count) + " rows";
            return false;
        }
    return true;
}

// Scans the table over and over until `stop` can be read, checking each scan.
int watchScans(const std::filesystem::path& path, int stop) {
    auto db = jet::Database::open(path.string(), jet::Database::Mode::ReadOnly);
    fcntl(stop, F_SETFL, O_NONBLOCK);
    int scans = 0;
    for (char c; read(stop, &c, 1) != 1; ++scans) {
        std::string why;
        if (!consistent(jettest::allRows(db->table("zcb")), &why)) {
            fprintf(stderr, "scan %d saw %s\n", scans, why.c_str());
            return 2;
        }
    }
    return scans > 0 ? 0 : 3;
}

pid_t jettoolAppend(const std::filesystem::path& path, const std::filesystem::path& csv) {
    pid_t child = fork();
    if (child == 0) {
        int in = open(csv.c_str(), O_RDONLY);
        dup2(in, 0);
        std::string tool = std::string(QH_BINARY_DIR) + "/tools/jettool/jettool";
        execl(tool.c_str(), tool.c_str(), "append", path.c_str(), "zcb", (char*)nullptr);
        _exit(127);
    }
    return child;
}

std::filesystem::path jettoolInput(const qhtest::TempDir& dir, int writer) {
    auto csv = dir / ("rows-" + std::to_string(writer) + ".csv");
    std::ofstream out(csv);
    out << "编号,时间,项目,付款人,金额,账户,备注,区别\n";
    for (int r = 0; r < kRowsPerBatch; ++r)
        out << rowKey(writer, 0, r) << ",2017-9-1,批,我," << r << ",现金," << std::string(size_t(r * 3), 'x') << ","
            << writer * 1000 << "\n";
    return csv;
}

// The first field of each mdb-export line (our keys need no quoting rules beyond quotes).
std::multiset<std::string> exportedKeys(const std::filesystem::path& path) {
    std::istringstream lines(qhtest::mdbExport(path, "zcb"));
    std::multiset<std::string> keys;
    std::string line;
    std::getline(lines, line);  // header
    while (std::getline(lines, line)) {
        std::string key = line.substr(0, line.find(','));
        if (key.size() >= 2 && key.front() == '"') key = key.substr(1, key.size() - 2);
        keys.insert(key);
    }
    return keys;
}

TEST(JetConcurrentWriters, EveryCommittedRowIsThereExactlyOnce) {
    qhtest::TempDir dir;
    auto path = jettest::newDatabase(dir, {jettest::expenseTable()});
    {
        auto db = jet::Database::open(path.string());
        db->beginBatch();
        for (int r = 0; r < kRowsPerBatch; ++r) db->table("zcb").insert(batchRow(99, 0, r));
        db->commitBatch();
    }
    std::vector<std::filesystem::path> inputs;
    for (int j = 0; j < kJettoolRuns; ++j) inputs.push_back(jettoolInput(dir, 50 + j));

    int stop[2];
    ASSERT_EQ(pipe(stop), 0);
    pid_t watcher = spawn([&] { return watchScans(path, stop[0]); });
    std::vector<pid_t> writers;
    for (int w = 0; w < kAppenders; ++w) writers.push_back(spawn([&, w] { return appendBatches(path, w); }));
    for (int r = 0; r < kRewriters; ++r) writers.push_back(spawn([&] { return rewriteTable(path); }));
    for (int j = 0; j < kJettoolRuns; ++j) writers.push_back(jettoolAppend(path, inputs[size_t(j)]));
    for (pid_t w : writers) EXPECT_EQ(exitCode(w), 0);
    ASSERT_EQ(write(stop[1], "s", 1), 1);
    EXPECT_EQ(exitCode(watcher), 0) << "a reader saw a batch half committed";
    close(stop[0]);
    close(stop[1]);
    EXPECT_FALSE(std::filesystem::exists(path.string() + "-journal"));

    std::multiset<std::string> expected;
    for (int r = 0; r < kRowsPerBatch; ++r) expected.insert(rowKey(99, 0, r));
    for (int w = 0; w < kAppenders; ++w)
        for (int b = 0; b < kAppendBatches; ++b)
            for (int r = 0; r < kRowsPerBatch; ++r) expected.insert(rowKey(w, b, r));
    for (int j = 0; j < kJettoolRuns; ++j)
        for (int r = 0; r < kRowsPerBatch; ++r) expected.insert(rowKey(50 + j, 0, r));

    auto db = jet::Database::open(path.string(), jet::Database::Mode::ReadOnly);
    std::multiset<std::string> ours;
    for (const auto& row : jettest::allRows(db->table("zcb"))) ours.insert(row[0].as<std::string>());
    EXPECT_EQ(db->table("zcb").rowCount(), expected.size());
    EXPECT_TRUE(ours == expected) << ours.size() << " rows for " << expected.size();
    EXPECT_TRUE(exportedKeys(path) == expected);
}

// A batch of another process holds the file: a write waits for it up to the bound and then
// says so; reading goes on meanwhile and does not see the open batch.
TEST(JetConcurrentWriters, AWriteWaitsForAnotherProcessUpToABound) {
    qhtest::TempDir dir;
    auto path = jettest::newDatabase(dir, {jettest::expenseTable()});
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t holder = spawn([&] {
        auto db = jet::Database::open(path.string());
        db->beginBatch();
        db->table("zcb").insert(batchRow(1, 0, 0));
        char c = 'r';
        if (write(ready[1], &c, 1) != 1 || read(go[0], &c, 1) != 1) return 4;
        db->commitBatch();
        return 0;
    });
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);

    jet::detail::setLockWait(std::chrono::milliseconds(300));
    auto db = jet::Database::open(path.string());
    const auto started = std::chrono::steady_clock::now();
    try {
        db->table("zcb").insert(batchRow(2, 0, 0));
        ADD_FAILURE() << "wrote while another process held the file";
    } catch (const jet::Error& e) {
        EXPECT_EQ(e.kind(), jet::Error::Kind::Busy);
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("another program"), std::string::npos) << e.what();
    }
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
    EXPECT_EQ(db->table("zcb").rowCount(), 0u);

    ASSERT_EQ(write(go[1], "g", 1), 1);
    EXPECT_EQ(exitCode(holder), 0);
    jet::detail::setLockWait(std::chrono::milliseconds(5000));
    db->table("zcb").insert(batchRow(2, 0, 0));
    auto rows = jettest::allRows(db->table("zcb"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], batchRow(1, 0, 0));
    EXPECT_EQ(rows[1], batchRow(2, 0, 0));
    for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
}

}  // namespace
