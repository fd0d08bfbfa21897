// The engine on the expense table zcb: full scan of 100k rows, 10k rows added in one batch,
// a 10k-row table rewritten (delete all, add all) in one batch, and the file size after
// 1,000 rewrites of a 1,000-row table.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <stdexcept>

#include "store/jet/database.h"
#include "store/schema.h"

namespace {

namespace fs = std::filesystem;
using jet::Value;

// A folder for the benchmark's files, removed at exit.
struct ScratchDir {
    // The random suffix gives each run its own folder, so two runs at once do not delete or
    // overwrite each other's files.
    fs::path path = fs::temp_directory_path() / ("qh-bench-" + std::to_string(std::random_device{}()));
    ScratchDir() { fs::create_directories(path); }
    ~ScratchDir() {
        // With an error code remove_all reports a failed delete without throwing, which a
        // destructor must not do; the folder is then left behind.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Hands out a path in the scratch folder with no file at it. The folder is made on the first call
// and lives until exit, so paths kept in statics stay usable for the whole run.
fs::path scratch(const std::string& name) {
    static ScratchDir dir;
    fs::remove(dir.path / name);
    // A journal left under the same name would otherwise lie beside the new file as if it belonged
    // to it.
    fs::remove(dir.path / (name + "-journal"));
    return dir.path / name;
}

// The expense table as the program's data.dll holds it.
const jet::TableSpec& zcb() {
    for (const auto& table : store::schemaTables())
        if (table.name == "zcb") return table;
    throw std::logic_error("the schema has no zcb");
}

// Builds record i from i alone, so each run stores the same data. For i = 7: "ZC100007", day
// 40007, "购物", "李四", Currency 755, "现金", an empty remark (7 % 4 is not 0) and the number 8.
std::vector<Value> row(int i) {
    static const char* items[] = {"餐饮", "交通", "购物", "房租", "医疗"};
    static const char* payers[] = {"张三", "李四", "王五"};
    return {Value("ZC" + std::to_string(100000 + i)), Value(jet::DateTime{40000.0 + i % 3000}), Value(items[i % 5]),
            Value(payers[i % 3]), Value(jet::Currency{int64_t(i % 100000) * 100 + 55}), Value("现金"),
            Value(i % 4 ? std::string() : std::string("午饭 with friends")), Value(int64_t(i + 1))};
}

// Makes a fresh file with only zcb in it and fills it in one batch; with 0 rows the table stays
// empty. The local handle ends here, so callers open the file again themselves.
fs::path makeTable(const std::string& name, int rows) {
    fs::path path = scratch(name);
    jet::Database::create(path.string(), {zcb()});
    auto db = jet::Database::open(path.string());
    db->beginBatch();
    for (int i = 0; i < rows; ++i) db->table("zcb").insert(row(i));
    db->commitBatch();
    return path;
}

// Deletes and inserts share one batch and are committed together. Called with the table's own row
// count, it leaves that count unchanged, so it can be repeated.
void rewriteAll(jet::Database& db, jet::Table& t, int rows) {
    db.beginBatch();
    for (auto id : t.rowIds()) t.remove(id);
    for (int i = 0; i < rows; ++i) t.insert(row(i));
    db.commitBatch();
}

void BM_ScanZcb100k(benchmark::State& state) {
    // The library may call this function several times to settle the iteration count; the static
    // keeps the 100,000 rows from being built again for each call.
    static fs::path path = makeTable("scan.dll", 100000);
    auto db = jet::Database::open(path.string(), jet::Database::Mode::ReadOnly);
    jet::Table& t = db->table("zcb");
    for (auto _ : state) {
        size_t n = 0;
        t.scan({}, [&](jet::RowId, std::span<const Value> v) {
            n += v.size();
            return true;
        });
        // Without this use of the sum the compiler could drop the work done in the callback.
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_ScanZcb100k)->Unit(benchmark::kMillisecond);

void BM_Add10kInOneBatch(benchmark::State& state) {
    for (auto _ : state) {
        // Making and opening the file is not timed. Each iteration needs a new empty table, or
        // later ones would insert into a table that already holds 10,000 rows.
        state.PauseTiming();
        fs::path path = makeTable("add.dll", 0);
        auto db = jet::Database::open(path.string());
        jet::Table& t = db->table("zcb");
        state.ResumeTiming();
        db->beginBatch();
        for (int i = 0; i < 10000; ++i) t.insert(row(i));
        db->commitBatch();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Add10kInOneBatch)->Unit(benchmark::kMillisecond);

// The table is made once per call; each rewrite leaves 10,000 rows for the next one to delete.
void BM_Rewrite10kInOneBatch(benchmark::State& state) {
    fs::path path = makeTable("rewrite.dll", 10000);
    auto db = jet::Database::open(path.string());
    jet::Table& t = db->table("zcb");
    for (auto _ : state) rewriteAll(*db, t, 10000);
    state.counters["file_KiB"] = double(fs::file_size(path)) / 1024;
}
BENCHMARK(BM_Rewrite10kInOneBatch)->Unit(benchmark::kMillisecond);

// Not a speed figure: how the file grows when a 1,000-row table is rewritten 1,000 times.
void BM_FileSizeAfter1000Rewrites(benchmark::State& state) {
    for (auto _ : state) {
        fs::path path = makeTable("growth.dll", 1000);
        auto db = jet::Database::open(path.string());
        jet::Table& t = db->table("zcb");
        state.counters["KiB_before"] = double(fs::file_size(path)) / 1024;
        // Counting from 1 makes k the number of rewrites done when a size is read.
        for (int k = 1; k <= 1000; ++k) {
            rewriteAll(*db, t, 1000);
            if (k == 1) state.counters["KiB_after_1"] = double(fs::file_size(path)) / 1024;
            if (k == 10) state.counters["KiB_after_10"] = double(fs::file_size(path)) / 1024;
        }
        state.counters["KiB_after_1000"] = double(fs::file_size(path)) / 1024;
    }
}
// One iteration already holds the 1,000 rewrites, so the library is kept from repeating it.
BENCHMARK(BM_FileSizeAfter1000Rewrites)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
