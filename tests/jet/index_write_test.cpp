// Writes into Access-written tables that carry indexes keep every index entry right, or
// are refused before anything changes.
#include <gtest/gtest.h>

#include "jet/jet_test_files.h"
#include "store/jet/database_impl.h"

namespace {

using jet::Value;

TEST(JetIndexWrite, AccessWrittenIndexesReadAsWeKeyThem) {
    // Nothing is written here. The other tests compare indexes against keys we compute ourselves,
    // which proves something only if those keys equal the ones already stored in the fixtures.
    for (auto [file, table] : {std::pair{"V2000_with-password.mdb", "Table1"}, std::pair{"test2V2000.mdb", "MSP_PROJECTS"},
                               std::pair{"testIndexPropertiesV2000.mdb", "TableIgnoreNulls2"}}) {
        SCOPED_TRACE(file);
        auto db = jet::Database::open(qhtest::dataFile(std::string("jet4/") + file).string(), jet::Database::Mode::ReadOnly);
        jettest::expectIndexesMatchRows(*db, table);
    }
}

TEST(JetIndexWrite, AddChangeDeleteKeepThePrimaryKeyRight) {
    qhtest::TempDir dir;
    auto path = jettest::copyFixture(dir, "V2000_with-password.mdb");
    std::vector<std::vector<Value>> expected;
    {
        auto db = jet::Database::open(path.string());
        jet::Table& t = db->table("Table1");
        // Taken before the inserts, so ids[0] to ids[2] are rows of the fixture. They are used
        // again after other rows were added and changed.
        auto ids = t.rowIds();
        // The keys run downwards from 90 to 41, so each new entry belongs in front of the one
        // added before it and cannot simply go at the end of the index page.
        for (int i = 10; i < 60; ++i) t.insert({Value(int64_t(100 - i)), Value("行 " + std::to_string(i))});
        // The new key moves the row's index entry, while the next update keeps key 2 and must
        // leave exactly one entry for it.
        t.update(ids[0], {Value(int64_t(500)), Value("One, moved key")});
        t.update(ids[1], {Value(int64_t(2)), Value("Two, same key")});
        t.remove(ids[2]);
        // The key is passed as Null and gets its value from the AutoNumber.
        t.insert({Value(), Value("key from the AutoNumber")});
        jettest::expectIndexesMatchRows(*db, "Table1");

        // Snapshot after the good writes, so that the two failing ones below can be shown to
        // change nothing.
        auto before = jettest::fileBytes(path);
        try {
            // Key 500 was given to ids[0] by the update above.
            t.insert({Value(int64_t(500)), Value("duplicate key")});
            ADD_FAILURE() << "a duplicate primary key was accepted";
        } catch (const jet::Error& e) {
            EXPECT_EQ(e.kind(), jet::Error::Kind::Conversion) << e.what();
        }
        // Key 90 belongs to the first row added by the loop. An update has to check the new key
        // against the other rows before it touches the old entry.
        EXPECT_THROW(t.update(ids[1], {Value(int64_t(90)), Value("taken key")}), jet::Error);
        EXPECT_TRUE(jettest::fileBytes(path) == before);
        expected = jettest::allRows(t);
    }
    auto db = jet::Database::open(path.string(), jet::Database::Mode::ReadOnly);
    jettest::expectIndexesMatchRows(*db, "Table1");
    EXPECT_EQ(jettest::allRows(db->table("Table1")), expected);
    jettest::expectPeersRead(path, db->table("Table1"), expected);
}

// Access keeps a row in a two-column index that ignores nulls unless both columns are Null
// (row5 alone has no entry in the fixture): adding, changing and deleting rows follow it.
TEST(JetIndexWrite, IgnoreNullsIndexLeavesOutOnlyRowsWithEveryKeyEmpty) {
    qhtest::TempDir dir;
    auto path = jettest::copyFixture(dir, "testIndexPropertiesV2000.mdb");
    std::vector<std::vector<Value>> expected;
    {
        auto db = jet::Database::open(path.string());
        jet::Table& t = db->table("TableIgnoreNulls2");
        // Finds a row by its first column and asks for the row ids anew each time, so rows added
        // or removed in between do no harm. A missing name throws, which fails the test.
        auto byName = [&](const std::string& name) {
            for (auto id : t.rowIds())
                if (t.read(id, 0) == Value(name)) return id;
            throw std::runtime_error("no row " + name);
        };
        // The two half-filled rows each get an entry, since one filled key column is enough;
        // "neither" gets none.
        t.insert({Value("half"), Value("half"), Value()});
        t.insert({Value("other half"), Value(), Value(int64_t(77))});
        t.insert({Value("neither"), Value(), Value()});
        t.remove(byName("row2"));  // ("more", Null)
        t.update(byName("row1"), {Value("row1"), Value("now text"), Value()});
        t.update(byName("row5"), {Value("row5"), Value(), Value(int64_t(5))});  // gains its entry
        t.update(byName("row8"), {Value("row8"), Value(), Value()});            // loses its entry
        jettest::expectIndexesMatchRows(*db, "TableIgnoreNulls2");
        expected = jettest::allRows(t);
    }
    auto db = jet::Database::open(path.string(), jet::Database::Mode::ReadOnly);
    auto* t = dynamic_cast<jet::detail::TableImpl*>(&db->table("TableIgnoreNulls2"));
    const auto& index = t->def().realIndexes.at(1);
    // The count below holds only for an index with this flag, so the test stops if the index at
    // position 1 is another one.
    ASSERT_EQ(index.flags & 0x02, 0x02);
    auto* impl = dynamic_cast<jet::detail::DatabaseImpl*>(db.get());
    EXPECT_EQ(jet::detail::readLeafEntries(impl->pager().read(index.rootPage), index.rootPage).size(),
              expected.size() - 2);  // "neither" and row8
    jettest::expectIndexesMatchRows(*db, "TableIgnoreNulls2");
    jettest::expectPeersRead(path, db->table("TableIgnoreNulls2"), expected);
}

// Emptied in one step, a table's one-page indexes are emptied with it, and rows added after
// are keyed again (the primary key takes keys it had before).
TEST(JetIndexWrite, ClearEmptiesTheIndexes) {
    qhtest::TempDir dir;
    auto path = jettest::copyFixture(dir, "V2000_with-password.mdb");
    {
        auto db = jet::Database::open(path.string());
        jet::Table& t = db->table("Table1");
        // Copied before the table is emptied, because the row cannot be read afterwards.
        auto first = t.read(t.rowIds().at(0));
        t.clear();
        EXPECT_EQ(t.rowCount(), 0u);
        jettest::expectIndexesMatchRows(*db, "Table1");
        // Puts back a key the index held before; an entry left over from before the clear would
        // make this a duplicate.
        t.insert(first);
        t.append([](const jet::Table::RowSink& add) {
            for (int i = 2; i < 40; ++i) add({Value(int64_t(i)), Value("再 " + std::to_string(i))});
        });
        jettest::expectIndexesMatchRows(*db, "Table1");
    }
    auto db = jet::Database::open(path.string(), jet::Database::Mode::ReadOnly);
    // One row put back and 38 appended, with keys 2 to 39.
    EXPECT_EQ(db->table("Table1").rowCount(), 39u);
    jettest::expectIndexesMatchRows(*db, "Table1");
    jettest::expectPeersRead(path, db->table("Table1"), jettest::allRows(db->table("Table1")));
}

TEST(JetIndexWrite, UniqueTextIndexRefusesADuplicateName) {
    qhtest::TempDir dir;
    auto path = jettest::copyFixture(dir, "test2V2000.mdb");
    auto db = jet::Database::open(path.string());
    jet::Table& t = db->table("MSP_PROJECTS");
    // An existing row serves as the template, so the columns the test does not care about hold
    // values the table accepts.
    auto row = t.read(t.rowIds().at(0));
    size_t id = *t.columnIndex("PROJ_ID"), name = *t.columnIndex("PROJ_NAME");
    row[id] = Value(int64_t(2));
    row[name] = Value("Project2");
    t.insert(row);
    // A new id leaves the name as the one value that collides, so the refusal must come from the
    // index on the name.
    row[id] = Value(int64_t(3));
    EXPECT_THROW(t.insert(row), jet::Error);  // Project2 again
    jettest::expectIndexesMatchRows(*db, "MSP_PROJECTS");
    // The fixture's own row and the one accepted insert; the refused row must not have stayed in
    // the table without its index entry.
    EXPECT_EQ(t.rowCount(), 2u);
}

TEST(JetIndexWrite, IndexesTheEngineCannotKeepAreRefusedBeforeAnyWrite) {
    struct Case {
        const char* file;
        const char* table;
        std::vector<Value> row;
        const char* why;
    } cases[] = {
        {"compIndexTestV2000.mdb", "Table1", {Value(int64_t(1)), Value("a"), Value("b")}, "more than one page"},
        {"indexTestV2000.mdb", "Table1", {Value(int64_t(9)), Value(), Value(), Value("x"), Value()}, "relationship"},
        {"testV2000.mdb", "MSysObjects", {}, "system table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        qhtest::TempDir dir;
        auto path = jettest::copyFixture(dir, c.file);
        auto before = jettest::fileBytes(path);
        auto db = jet::Database::open(path.string());
        jet::Table& t = db->table(c.table);
        auto row = c.row;
        // Fills the missing columns with Null, so that the row has the right width and the refusal
        // is about the index or the table, not about the number of values.
        row.resize(t.columns().size());
        // 0 inserts, 1 removes the first row, 2 clears the table. All three must be refused for
        // the same reason, so no way of writing gets around the check.
        for (auto op : {0, 1, 2}) {
            try {
                if (op == 0) t.insert(row);
                else if (op == 1) t.remove(t.rowIds().at(0));
                else t.clear();
                ADD_FAILURE() << "not refused";
            } catch (const jet::Error& e) {
                EXPECT_EQ(e.kind(), jet::Error::Kind::Refused) << e.what();
                EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
            }
        }
        // Compared once after the three attempts, while the database is still open for writing.
        EXPECT_TRUE(jettest::fileBytes(path) == before);
    }
}

}  // namespace
