// Rows added, updated and deleted by the engine read back identically here, in mdbtools
// and in mdb-reader, in the order of adding.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "jet/jet_test_files.h"
#include "store/jet/bytes.h"
#include "store/jet/database_impl.h"
#include "store/jet/value_text.h"
#include "support/peer_readers.h"

namespace {

using jet::Value;
using jettest::allRows;

// A linear congruential generator on wrapping 32-bit arithmetic. The same length and seed give the
// same bytes, so tests rebuild an expected value instead of keeping it. The byte comes from bits
// 16 to 23 because the low bits of such a generator repeat after short periods.
jet::Bytes pattern(size_t n, uint32_t seed) {
    jet::Bytes b(n);
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245 + 12345;
        b[i] = uint8_t(seed >> 16);
    }
    return b;
}

// Here n counts characters. Each takes three bytes in UTF-8 and one UTF-16 unit, so a result of
// 150 characters needs 300 bytes in the two-byte form.
std::string chinese(size_t n) {
    const char* words[] = {"晴", "禾", "理", "财", "小", "助", "手", "账"};
    std::string s;
    for (size_t i = 0; i < n; ++i) s += words[i % 8];
    return s;
}

// Builds a row in mixedTable's column order from its arguments alone, so a second call with the
// same ones gives an equal row. The values vary with i: the amount is negative up to i = 4, and
// the memo is short when i divides by 3 and i * 40 characters otherwise, 1520 for i = 38. A blob
// size of 0 means Null, not an empty value.
std::vector<Value> mixedRow(int i, size_t blob) {
    return {Value(chinese(size_t(i % 7 + 1)) + std::to_string(i)), Value(int64_t(i)), Value(jet::Currency{i * 12345 - 50000}),
            Value(jet::makeDate(2011, 12, 7, i % 24, 5, 9)), Value(i / 3.0), Value(i % 2 == 0),
            Value(i % 3 ? chinese(size_t(i) * 40) : std::string("memo ") + std::to_string(i)),
            blob ? Value(pattern(blob, uint32_t(i))) : Value()};
}

TEST(JetWrite, AddUpdateDeleteReadBackInEveryReader) {
    qhtest::TempDir dir;
    auto path = jettest::newDatabase(dir, {jettest::mixedTable()});
    std::vector<std::vector<Value>> expected;
    {
        auto db = jet::Database::open(path.string());
        jet::Table& t = db->table("mixed");
        std::vector<jet::RowId> ids;
        // The binary sizes run from Null to 3 MiB and repeat every seven rows, so row 5 starts
        // with 100 bytes and row 6 with 70000.
        const size_t blobs[] = {0, 10, 3000, 5000, 3 << 20, 100, 70000};
        for (int i = 0; i < 40; ++i) ids.push_back(t.insert(mixedRow(i, blobs[i % 7])));
        for (int i = 0; i < 40; ++i) expected.push_back(mixedRow(i, blobs[i % 7]));
        // shrink, grow within the page, swap a long value, clear a value
        auto row = mixedRow(5, 10);
        // With this row's binary cut from 100 bytes to 10 as well, the new version is smaller than
        // the stored one. Row 6 below goes from 70000 bytes to 4 MiB, and row 7 loses its memo of
        // 280 characters.
        row[0] = Value(std::string("短"));
        t.update(ids[5], row);
        expected[5] = row;
        row = mixedRow(6, 4 << 20);
        t.update(ids[6], row);
        expected[6] = row;
        row = mixedRow(7, 0);
        row[6] = Value();
        t.update(ids[7], row);
        expected[7] = row;
        for (int i : {0, 13, 14, 39}) t.remove(ids[size_t(i)]);
        // Erased from the back, so that each erase leaves the positions still to be erased
        // unchanged. The removals above go by row id and need no such order.
        for (int i : {39, 14, 13, 0}) expected.erase(expected.begin() + i);
        for (int i = 40; i < 45; ++i) {
            t.insert(mixedRow(i, 2000));
            expected.push_back(mixedRow(i, 2000));
        }
        EXPECT_EQ(allRows(t), expected);
        EXPECT_EQ(t.rowCount(), expected.size());
    }
    // The writer was closed with the block above; reading through a new handle shows that the rows
    // are in the file and not just in the writer's memory.
    auto db = jet::Database::open(path.string(), jet::Database::Mode::ReadOnly);
    jet::Table& t = db->table("mixed");
    EXPECT_EQ(allRows(t), expected);
    jettest::expectPeersRead(path, t, expected);
}

TEST(JetWrite, ScanOrderIsTheOrderOfAddingAfterAnyMix) {
    qhtest::TempDir dir;
    auto path = jettest::newDatabase(dir, {jettest::expenseTable()});
    auto db = jet::Database::open(path.string());
    jet::Table& t = db->table("zcb");
    // The last column holds the row's number, by which the scan below recognises it, whatever
    // happens to the length of its note.
    auto row = [](int i, size_t note) {
        return std::vector<Value>{Value(std::to_string(i)), Value(jet::makeDate(2012, 1, 1 + i % 28)), Value("项目"),
                                  Value("我"), Value(jet::Currency{i * 100}), Value("现金"), Value(std::string(note, 'x')),
                                  Value(int64_t(i))};
    };
    // Kept in the order of adding throughout: removals erase from it, updates leave it alone and
    // new rows go to its end. It is therefore the order that the scan has to give.
    std::vector<std::pair<jet::RowId, int>> live;
    for (int i = 0; i < 600; ++i) live.push_back({t.insert(row(i, 5)), i});
    // delete every third, grow some rows far past their page's room, add more
    for (size_t k = 0; k < live.size();) {
        if (live[k].second % 3 == 0) {
            t.remove(live[k].first);
            live.erase(live.begin() + long(k));
        } else {
            ++k;
        }
    }
    db->beginBatch();
    // Every fifth of the 400 rows, 80 in all, has its note grown from 5 to 250 characters. Their
    // row ids are not fetched again, since an update must keep both the id and the row's place in
    // the order.
    for (size_t k = 0; k < live.size(); k += 5) t.update(live[k].first, row(live[k].second, 250));
    db->commitBatch();
    // The deletions left gaps in earlier pages, but rows added now must still be scanned after all
    // the older ones.
    for (int i = 600; i < 800; ++i) live.push_back({t.insert(row(i, 5)), i});
    std::vector<int> order;
    // The callback's span holds only the columns asked for, so column 7 arrives as v[0].
    t.scan({7}, [&](jet::RowId, std::span<const Value> v) {
        order.push_back(int(v[0].as<int64_t>()));
        return true;
    });
    std::vector<int> want;
    for (auto& [id, i] : live) want.push_back(i);
    EXPECT_EQ(order, want);
    std::vector<jet::RowId> ids;
    for (auto& [id, i] : live) ids.push_back(id);
    EXPECT_EQ(t.rowIds(), ids);
}

TEST(JetWrite, MovedRowKeepsItsIdAndIsReadEverywhere) {
    qhtest::TempDir dir;
    auto path = jettest::newDatabase(dir, {jettest::expenseTable()});
    auto db = jet::Database::open(path.string());
    jet::Table& t = db->table("zcb");
    auto row = [](int i, size_t n) {
        return std::vector<Value>{Value(std::to_string(i)), Value(), Value(), Value(), Value(), Value(),
                                  Value(chinese(n)), Value(int64_t(i))};
    };
    std::vector<jet::RowId> ids;
    for (int i = 0; i < 12; ++i) ids.push_back(t.insert(row(i, 150)));  // ~ 4 KB: one page full
    t.update(ids[2], row(2, 255));  // no longer fits its page: moved behind a pointer
    // This update starts from a row that has already moved, and the read after it has to reach the
    // newest text through the same id.
    t.update(ids[2], row(2, 254));
    EXPECT_EQ(t.read(ids[2]), row(2, 254));
    EXPECT_EQ(t.rowIds(), ids);
    // Removing a moved row must take away both its id and its moved bytes; the outside readers
    // below would otherwise list one row too many.
    t.remove(ids[2]);
    ids.erase(ids.begin() + 2);
    EXPECT_EQ(t.rowIds(), ids);
    std::vector<std::vector<Value>> expected;
    for (int i = 0; i < 12; ++i)
        if (i != 2) expected.push_back(row(i, 150));
    // The database is still open here, so changes made outside a batch must already have reached
    // the file that the other programs open.
    jettest::expectPeersRead(path, t, expected);
}

// A grid save deletes every row and adds them again: the file must not grow with each save.
TEST(JetWrite, RewritesReuseTheFreedPages) {
    qhtest::TempDir dir;
    auto path = jettest::newDatabase(dir, {jettest::expenseTable(), jettest::mixedTable()});
    auto db = jet::Database::open(path.string());
    jet::Table& zcb = db->table("zcb");
    jet::Table& mixed = db->table("mixed");
    // One save: both tables are emptied and refilled in a single batch. The binaries alone come to
    // 10 * 100000 + 20 * 5000 = 1.1 million bytes, so pages that were not reused would soon show
    // in the file size.
    auto rewrite = [&] {
        db->beginBatch();
        for (auto id : zcb.rowIds()) zcb.remove(id);
        for (auto id : mixed.rowIds()) mixed.remove(id);
        for (int i = 0; i < 1000; ++i)
            zcb.insert({Value(std::to_string(i)), Value(), Value("项目"), Value(), Value(jet::Currency{i}), Value(), Value(),
                        Value(int64_t(i))});
        for (int i = 0; i < 30; ++i) mixed.insert(mixedRow(i, i % 3 ? 5000 : 100000));
        db->commitBatch();
    };
    // The first call fills empty tables and the second is the first to replace rows. The size is
    // taken after it, so it includes any extra room that a replacing save needs, and twenty more
    // saves have to fit within it.
    rewrite();
    rewrite();
    auto size = std::filesystem::file_size(path);
    for (int k = 0; k < 20; ++k) rewrite();
    EXPECT_LE(std::filesystem::file_size(path), size);
    EXPECT_EQ(zcb.rowCount(), 1000u);
    std::vector<std::vector<Value>> expected;
    for (int i = 0; i < 30; ++i) expected.push_back(mixedRow(i, i % 3 ? 5000 : 100000));
    EXPECT_EQ(allRows(mixed), expected);
}

// Gives the same row for the same i. Dates repeat every 400 rows, and notes run from 0 to 39
// characters, where length 0 is an empty text and not Null.
std::vector<Value> expenseRow(int i) {
    return {Value(std::to_string(i)), Value(jet::DateTime{40000.0 + i % 400}), Value(chinese(size_t(i % 5 + 1))), Value("我"),
            Value(jet::Currency{i * 125}), Value(i % 3 ? "现金" : "银行 cash"), Value(std::string(size_t(i % 40), 'n')),
            Value(int64_t(i))};
}

// A table emptied in one step and filled by append holds what remove and insert leave, byte
// for byte; the freed pages it did not take again are wiped, and tables beside it keep
// their rows and long values.
TEST(JetWrite, ClearAndAppendEqualRemoveAndInsert) {
    qhtest::TempDir dir;
    // Only rows.dll is created here; pages.dll is just a path until the copy below.
    const std::vector<std::filesystem::path> files = {
        jettest::newDatabase(dir, {jettest::expenseTable(), jettest::mixedTable()}, "rows.dll"), dir / "pages.dll"};
    {
        auto db = jet::Database::open(files[0].string());
        db->beginBatch();
        for (int i = 0; i < 3000; ++i) db->table("zcb").insert(expenseRow(i));
        for (int i = 0; i < 20; ++i) db->table("mixed").insert(mixedRow(i, i % 4 ? 3000 : 20000));
        db->commitBatch();
    }
    std::filesystem::copy_file(files[0], files[1]);  // one file, so that its creation time is the same
    // The temporary database lives to the end of this statement and allRows returns its result by
    // value, so the file is closed again before the rounds start writing.
    const auto mixedBefore = allRows(jet::Database::open(files[0].string())->table("mixed"));
    // Each round starts from what the one before left: 3000 rows are replaced by 2000, and those
    // by 400.
    for (int round = 0; round < 2; ++round) {
        const int rows = round == 0 ? 2000 : 400;  // the second leaves freed pages untaken
        {
            auto db = jet::Database::open(files[0].string());
            jet::Table& t = db->table("zcb");
            db->beginBatch();
            for (auto id : t.rowIds()) t.remove(id);
            for (int i = 0; i < rows; ++i) t.insert(expenseRow(10000 + i));
            db->commitBatch();
        }
        {
            auto db = jet::Database::open(files[1].string());
            jet::Table& t = db->table("zcb");
            db->beginBatch();
            // The clearing has to be visible inside the open batch at once, before anything is
            // committed.
            t.clear();
            EXPECT_EQ(t.rowCount(), 0u);
            // The callback is handed a sink and pushes its rows through it one by one; append
            // returns how many it took.
            EXPECT_EQ(t.append([&](const jet::Table::RowSink& add) {
                for (int i = 0; i < rows; ++i) add(expenseRow(10000 + i));
            }), size_t(rows));
            db->commitBatch();
        }
        // Equal bytes ask for more than equal rows: both ways must also choose the same pages, lay
        // the rows out alike and leave the same contents in pages no longer used.
        EXPECT_TRUE(jettest::fileBytes(files[0]) == jettest::fileBytes(files[1])) << "round " << round;
    }
    auto db = jet::Database::open(files[1].string(), jet::Database::Mode::ReadOnly);
    std::vector<std::vector<Value>> expected;
    for (int i = 0; i < 400; ++i) expected.push_back(expenseRow(10000 + i));
    EXPECT_EQ(allRows(db->table("zcb")), expected);
    EXPECT_EQ(allRows(db->table("mixed")), mixedBefore);
    jettest::expectPeersRead(files[1], db->table("zcb"), expected, false);
    // No page outside the table's own still says it belongs to the table.
    auto* impl = dynamic_cast<jet::detail::DatabaseImpl*>(db.get());
    auto* zcb = dynamic_cast<jet::detail::TableImpl*>(&db->table("zcb"));
    // Collects the pages that row ids point at. That covers the table's rows because they were
    // only added, never updated: a moved row would keep its old id while its bytes lay on another
    // page.
    std::set<uint32_t> holding;
    for (auto id : zcb->rowIds()) holding.insert(id.page);
    for (uint32_t p = 3; p < impl->pager().pageCount(); ++p) {
        const uint8_t* page = impl->pager().read(p);
        // A page counts as claimed by the table when its first byte is 0x01 and the 32-bit number
        // at offset 4 is the table's firstPage.
        if (page[0] == 0x01 && jet::get32(page + 4) == zcb->def().firstPage) {
            EXPECT_TRUE(holding.count(p)) << "page " << p;
        }
    }
}

// An append that meets a row it cannot take leaves the table as it was, alone or in a batch.
TEST(JetWrite, AppendIsAllOrNothing) {
    qhtest::TempDir dir;
    auto path = jettest::newDatabase(dir, {jettest::expenseTable()});
    auto db = jet::Database::open(path.string());
    jet::Table& t = db->table("zcb");
    t.insert(expenseRow(1));
    // Taken after the insert, so the file to be preserved already holds one row.
    const auto before = jettest::fileBytes(path);
    auto bad = expenseRow(500);
    // Text in the Currency column. The row comes last, so 499 good rows have been handed over by
    // the time append meets it.
    bad[4] = Value("lots");
    auto feed = [&](const jet::Table::RowSink& add) {
        for (int i = 0; i < 499; ++i) add(expenseRow(i));
        add(bad);
    };
    EXPECT_THROW(t.append(feed), jet::Error);
    EXPECT_TRUE(jettest::fileBytes(path) == before);
    db->beginBatch();
    EXPECT_THROW(t.append(feed), jet::Error);
    // A failed append spoils the batch it ran in, so the commit must throw too. A single refused
    // insert or update is different: RequiredColumnsRefuseAnEmptyValue commits its batch
    // afterwards.
    EXPECT_THROW(db->commitBatch(), jet::Error);
    EXPECT_TRUE(jettest::fileBytes(path) == before);
    // Read through the same handle, so what the engine holds in memory must have gone back along
    // with the file.
    EXPECT_EQ(allRows(t), std::vector<std::vector<Value>>{expenseRow(1)});
}

TEST(JetWrite, WritesIntoAnAccessWrittenFile) {
    qhtest::TempDir dir;
    auto path = jettest::copyFixture(dir, "delTestV2000.mdb");
    {
        auto db = jet::Database::open(path.string());
        jet::Table& t = db->table("Table");
        // The ids are taken once, before any change, and ids[1] must still name the second row
        // after the first was updated.
        auto ids = t.rowIds();
        t.update(ids[0], {Value("改过的 z"), Value("y")});
        t.remove(ids[1]);
        for (int i = 0; i < 300; ++i) t.insert({Value("行" + std::to_string(i)), Value()});
    }
    auto db = jet::Database::open(path.string(), jet::Database::Mode::ReadOnly);
    jet::Table& t = db->table("Table");
    std::vector<std::vector<Value>> expected{{Value("改过的 z"), Value("y")}};
    for (int i = 0; i < 300; ++i) expected.push_back({Value("行" + std::to_string(i)), Value()});
    EXPECT_EQ(allRows(t), expected);
    jettest::expectPeersRead(path, t, expected);
}

// c_flag_ is a fixed-length Text(1) of an Access-written table (with an index on it): new
// and changed values are stored at the column's length, as Access stores its "N".
TEST(JetWrite, FixedLengthTextIsStoredAtTheColumnsLength) {
    qhtest::TempDir dir;
    auto path = jettest::copyFixture(dir, "fixedTextTestV2000.mdb");
    std::vector<std::vector<Value>> expected;
    {
        auto db = jet::Database::open(path.string());
        jet::Table& t = db->table("users");
        const size_t flag = *t.columnIndex("c_flag_");
        // Without a fixed-length column the checks below would say nothing about padding, so the
        // test stops here if the fixture differs.
        ASSERT_TRUE(t.columns()[flag].fixedLength);
        // A stored row serves as the template because the columns of this table are required; only
        // the key and the flag are replaced.
        auto row = t.read(t.rowIds().at(0));
        for (int i = 3; i < 6; ++i) {
            row[0] = Value(int64_t(i));
            row[flag] = Value(i == 5 ? "" : "Y");
            t.insert(row);
        }
        row[0] = Value(int64_t(1));
        row[flag] = Value("Z");
        t.update(t.rowIds().at(0), row);
        // Two characters do not fit Text(1). The value must be refused and not cut to "Y".
        row[flag] = Value("YN");
        EXPECT_THROW(t.insert(row), jet::Error);
        jettest::expectIndexesMatchRows(*db, "users");
        expected = allRows(t);
    }
    // The fixture's two rows come first, followed by the inserted 3, 4 and 5 at positions 2 to 4.
    // Column 8 is c_flag_, whose looked-up index went out of scope with the block.
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(expected[0][8], Value("Z"));
    EXPECT_EQ(expected[2][8], Value("Y"));
    EXPECT_EQ(expected[4][8], Value(" "));  // the empty text padded, as Jet pads it
    auto db = jet::Database::open(path.string(), jet::Database::Mode::ReadOnly);
    jettest::expectPeersRead(path, db->table("users"), expected);
}

// Every column of this Access-written table is Required (mdb-schema: NOT NULL): an empty
// value, or none at all, is refused naming the table and column, and nothing is written.
TEST(JetWrite, RequiredColumnsRefuseAnEmptyValue) {
    qhtest::TempDir dir;
    auto path = jettest::copyFixture(dir, "fixedTextTestV2000.mdb");
    // The outside reader's view of the schema confirms, column by column, that the fixture really
    // marks it as required, so the refusals are tied to the file and not to the engine's own
    // reading alone.
    const std::string schema = qhtest::runCommand("mdb-schema " + qhtest::shellQuote(path.string()));
    const auto before = jettest::fileBytes(path);
    auto db = jet::Database::open(path.string());
    jet::Table& t = db->table("users");
    const auto first = t.rowIds().at(0);
    const auto stored = t.read(first);
    db->beginBatch();
    for (size_t c = 0; c < t.columns().size(); ++c) {
        const std::string& name = t.columns()[c].name;
        const size_t line = schema.find("[" + name + "]");
        ASSERT_NE(line, std::string::npos) << name;
        EXPECT_NE(schema.substr(line, schema.find('\n', line) - line).find("NOT NULL"), std::string::npos) << name;
        auto row = stored;
        // A key from 10 upwards keeps clear of the stored rows, so a duplicate key cannot be what
        // causes the refusal. For c = 0 the next line replaces it with Null.
        row[0] = Value(int64_t(10 + c));
        row[c] = Value();
        // The same row is tried first as an insert and then as an update of the first stored row,
        // and both must fail with the same kind of error.
        for (bool change : {false, true}) {
            try {
                if (change) t.update(first, row);
                else t.insert(row);
                ADD_FAILURE() << "an empty " << name << " was taken";
            } catch (const jet::Error& e) {
                EXPECT_EQ(e.kind(), jet::Error::Kind::Conversion);
                EXPECT_NE(std::string(e.what()).find("\"users\""), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find("\"" + name + "\" is required"), std::string::npos) << e.what();
            }
        }
    }
    db->commitBatch();  // the refusals left the batch whole, with nothing in it
    EXPECT_TRUE(jettest::fileBytes(path) == before);
    // The same template with nothing emptied is accepted, so the table remains usable after all
    // the refusals.
    auto row = stored;
    row[0] = Value(int64_t(3));
    t.insert(row);
    EXPECT_EQ(t.rowCount(), 3u);
}

// Access moved rows 3 and 5 of this file behind forwarding pointers; changing and deleting
// them works on the moved bytes, and mdbtools (which lists moved rows where they lie) agrees.
TEST(JetWrite, ChangesRowsAccessHadMoved) {
    qhtest::TempDir dir;
    auto path = jettest::copyFixture(dir, "overflowTestV2000.mdb");
    auto db = jet::Database::open(path.string());
    jet::Table& t = db->table("Table1");
    auto ids = t.rowIds();
    // Rows 3 and 5 are ids[2] and ids[4]; the count makes sure that these positions exist before
    // they are used.
    ASSERT_EQ(ids.size(), 7u);
    auto row3 = t.read(ids[2]);
    row3[0] = Value("row3 changed");
    t.update(ids[2], row3);
    t.remove(ids[4]);
    auto rows = allRows(t);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[2], row3);
    // The changed row keeps its id and its third place, although its bytes lie elsewhere.
    EXPECT_EQ(t.rowIds()[2], ids[2]);
    std::string exported = qhtest::mdbExport(path, "Table1");
    EXPECT_NE(exported.find("\"row3 changed\""), std::string::npos) << exported;
    EXPECT_EQ(exported.find("row5"), std::string::npos) << exported;
    // One line for the header and one for each of the six remaining rows, so neither a pointer nor
    // a deleted row is listed as a row of its own.
    EXPECT_EQ(std::count(exported.begin(), exported.end(), '\n'), 7);
}

TEST(JetWrite, LongBinaryOfTwentyMegabytes) {
    qhtest::TempDir dir;
    auto path = jettest::newDatabase(dir, {jettest::mixedTable()});
    jet::Bytes big = pattern(20 << 20, 7);
    {
        auto db = jet::Database::open(path.string());
        auto row = mixedRow(1, 0);
        row[7] = Value(big);
        db->table("mixed").insert(row);
    }
    auto db = jet::Database::open(path.string(), jet::Database::Mode::ReadOnly);
    jet::Table& t = db->table("mixed");
    auto id = t.rowIds().at(0);
    // Reads the one column instead of the row. The prefix read after it must return exactly the
    // first 1000 bytes of the same value.
    EXPECT_TRUE(t.read(id, 7).as<jet::Bytes>() == big);
    EXPECT_EQ(t.readPrefix(id, 7, 1000), jet::Bytes(big.begin(), big.begin() + 1000));
    // mdb-reader reads lengths as 24 bits (below 16 MiB); mdbtools reads the whole value.
    auto row = mixedRow(1, 0);
    row[7] = Value(big);
    jettest::expectPeersRead(path, t, {row}, false);
}

TEST(JetWrite, RefusalsAndConversionErrorsWriteNothing) {
    qhtest::TempDir dir;
    auto indexed = jettest::copyFixture(dir, "indexTestV2000.mdb");
    auto before = jettest::fileBytes(indexed);
    {
        auto db = jet::Database::open(indexed.string());
        jet::Table& t = db->table("Table2");
        try {
            // The row itself is well formed: the refusal concerns the table, and its kind,
            // Refused, differs from the Conversion errors of the bad values further down.
            t.insert({Value(int64_t(9)), Value("x")});
            ADD_FAILURE() << "an insert into a table with relationships was not refused";
        } catch (const jet::Error& e) {
            EXPECT_EQ(e.kind(), jet::Error::Kind::Refused);
            EXPECT_NE(std::string(e.what()).find("relationship"), std::string::npos);
        }
        EXPECT_THROW(t.remove(t.rowIds().at(0)), jet::Error);
    }
    EXPECT_EQ(jettest::fileBytes(indexed), before);

    auto path = jettest::newDatabase(dir, {jettest::expenseTable()});
    auto db = jet::Database::open(path.string());
    jet::Table& t = db->table("zcb");
    // One good row goes in first, so the count at the end would show a loss as well as an
    // addition.
    t.insert({Value("1"), Value(), Value(), Value(), Value(), Value(), Value(), Value(int64_t(1))});
    auto saved = jettest::fileBytes(path);
    // The first text has 51 characters where the column's 100 bytes hold 50, the number 1 << 40
    // exceeds a 32-bit Long, and the last row has one value for eight columns.
    const std::vector<std::vector<Value>> bad = {
        {Value(std::string(51, 'a')), Value(), Value(), Value(), Value(), Value(), Value(), Value()},  // too long
        {Value(), Value("not a date"), Value(), Value(), Value(), Value(), Value(), Value()},           // wrong kind
        {Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value(int64_t(1) << 40)},       // out of range
        {Value()},                                                                                     // too few
    };
    for (const auto& row : bad) {
        try {
            t.insert(row);
            ADD_FAILURE() << "accepted a bad row";
        } catch (const jet::Error& e) {
            EXPECT_EQ(e.kind(), jet::Error::Kind::Conversion) << e.what();
        }
    }
    EXPECT_EQ(jettest::fileBytes(path), saved);
    EXPECT_EQ(t.rowCount(), 1u);
}

TEST(JetWrite, WidenTextIsSeenByEveryReader) {
    qhtest::TempDir dir;
    auto path = jettest::newDatabase(dir, {jettest::expenseTable()});
    {
        auto db = jet::Database::open(path.string());
        jet::Table& t = db->table("zcb");
        // 80 characters need 160 bytes and the column allows 100, so the same row is refused
        // before the widening and accepted after it.
        std::vector<Value> row{Value(std::string(80, 'n')), Value(), Value(), Value(), Value(), Value(), Value(), Value()};
        EXPECT_THROW(t.insert(row), jet::Error);
        t.widenText(0, 100);
        // widenText takes characters while the column's length counts bytes, two for each
        // character. The schema printed by mdb-schema at the end counts characters again.
        EXPECT_EQ(t.columns()[0].length, 200);
        t.insert(row);
    }
    auto db = jet::Database::open(path.string(), jet::Database::Mode::ReadOnly);
    EXPECT_EQ(db->table("zcb").columns()[0].length, 200);
    std::string schema = qhtest::runCommand("mdb-schema " + qhtest::shellQuote(path.string()));
    EXPECT_NE(schema.find("[编号]\t\t\tText (100)"), std::string::npos) << schema;
}

}  // namespace
