// Damaged and foreign files give a clear jet::Error: no crash, no hang, no write.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>

#include "store/jet/bytes.h"
#include "store/jet/database.h"
#include "store/jet/database_impl.h"
#include "store/jet/file_header.h"
#include "store/jet/properties.h"
#include "support/temp_dir.h"

namespace {

using Kind = jet::Error::Kind;
using FileBytes = std::vector<uint8_t>;

// Reads a fixture whole into memory, so a test damages its own copy and the file on disk stays as
// it was. Binary mode keeps byte values and offsets exact, which the patches at fixed offsets rely
// on.
FileBytes load(const std::string& fixture) {
    std::ifstream in(qhtest::dataFile("jet4/" + fixture), std::ios::binary);
    return FileBytes(std::istreambuf_iterator<char>(in), {});
}

// Opening an ofstream this way truncates, so saving to the same path again replaces the earlier
// bytes; the random rounds depend on that. The stream is flushed and closed by its destructor,
// before the caller opens the file.
void save(const std::filesystem::path& p, const FileBytes& b) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// Absolute file offset of a row's first byte. The page's row slots are 16-bit values from offset
// 14 on, and the mask keeps the low 13 bits, because the upper three are not part of the offset.
// With 4096-byte pages, page 3, row 2 reads the slot at page offset 18; a slot of 0x4F00 gives
// 0x0F00 = 3840, so the result is 12288 + 3840 = 16128.
size_t rowStart(const FileBytes& f, uint32_t page, unsigned row) {
    return page * jet::kPageSize + (jet::get16(&f[page * jet::kPageSize + 14 + 2 * row]) & 0x1FFF);
}
// Offset one past the row's last byte. Rows are packed downwards from the end of the page, so row
// 0 ends where the page ends and a later row ends where the row before it starts.
size_t rowEnd(const FileBytes& f, uint32_t page, unsigned row) {
    return row == 0 ? (page + 1) * jet::kPageSize : rowStart(f, page, row - 1);
}

// Offset of the first match. The long value cases use it to locate a field by its bytes and then
// change one byte at a small distance from there, so a pattern has to be long enough that its
// first match is the intended one.
size_t find(const FileBytes& f, std::initializer_list<uint8_t> pattern) {
    auto it = std::search(f.begin(), f.end(), pattern.begin(), pattern.end());
    EXPECT_NE(it, f.end());
    return size_t(it - f.begin());
}

// The TDEF and first data page of a fixture's table, as the engine reads them.
struct TableFacts {
    uint32_t tdef = 0;
    // Page and row of the table's usage map; the map's row is found with rowStart like a data row.
    jet::detail::RowPointer ownedMap;
    uint32_t firstDataPage = 0;
};
// Looks the positions up through the engine instead of fixing them in the test. The results are
// plain numbers, so they stay usable after the database closes on return. The table needs at least
// one row, since at(0) throws on an empty list.
TableFacts facts(const std::string& fixture, const std::string& table) {
    auto db = jet::Database::open(qhtest::dataFile("jet4/" + fixture).string(), jet::Database::Mode::ReadOnly);
    auto* t = dynamic_cast<jet::detail::TableImpl*>(&db->table(table));
    TableFacts f;
    f.tdef = t->def().firstPage;
    f.ownedMap = t->def().ownedPages;
    f.firstDataPage = t->rowIds().at(0).page;
    return f;
}

// Opens the file and reads every row of every table: kept as copies first (checked only,
// long values aside), then decoded.
void readEverything(const std::filesystem::path& p, jet::Database::Mode mode) {
    auto db = jet::Database::open(p.string(), mode);
    // Passing true brings in the system tables, so damage to them is met as well.
    for (const auto& name : db->tableNames(true)) {
        jet::Table& t = db->table(name);
        // The kept rows are dropped at once; what counts is whether walking and checking them
        // throws.
        t.scanKeeping({}, [](jet::RowId, std::span<const jet::Value>) { return jet::Table::Visit::Keep; });
        t.scan({}, [](jet::RowId, std::span<const jet::Value>) { return true; });
    }
}

// One kind of damage with the error it must lead to. The apply function changes the bytes in place
// and may also shorten them. Both the kind and a part of the message must match, so an error
// raised for another reason does not pass.
struct Damage {
    const char* name;
    const char* fixture;
    std::function<void(FileBytes&)> apply;
    Kind kind;
    const char* messagePart;
};

TEST(DamagedInput, GivesClearErrorsAndNeverWrites) {
    // Taken from the intact fixture before anything is damaged. Several cases capture it by
    // reference, so it has to stay in scope as long as they do.
    const TableFacts del = facts("delTestV2000.mdb", "Table");
    // The sizes decide which check answers: 5000 bytes are one page and 904 bytes more, which is
    // Corrupt, while 8192 bytes are exactly two whole pages, and such a short file is
    // NotADatabase.
    const Damage cases[] = {
        {"empty file", "delTestV2000.mdb", [](FileBytes& f) { f.clear(); }, Kind::NotADatabase, "not a Jet database"},
        {"cut inside a page", "delTestV2000.mdb", [](FileBytes& f) { f.resize(5000); }, Kind::Corrupt, "truncated"},
        {"cut after two pages", "delTestV2000.mdb", [](FileBytes& f) { f.resize(8192); }, Kind::NotADatabase, "not a Jet"},
        {"cut before a data page", "delTestV2000.mdb", [&](FileBytes& f) { f.resize(del.firstDataPage * jet::kPageSize); },
         Kind::Corrupt, "past the end"},
        {"wrong magic", "delTestV2000.mdb", [](FileBytes& f) { f[4] = 'X'; }, Kind::NotADatabase, "not a Jet database"},
        {"foreign text", "delTestV2000.mdb", [](FileBytes& f) { std::fill(f.begin(), f.end(), 'a'); }, Kind::NotADatabase,
         "not a Jet database"},
        {"header guard 00 00", "delTestV2000.mdb", [](FileBytes& f) { f[1] = f[2] = 0; }, Kind::NotADatabase, "header guard"},
        {"Jet 3", "delTestV2000.mdb", [](FileBytes& f) { f[0x14] = 0; }, Kind::UnsupportedVersion, "unsupported version"},
        {"ACE", "delTestV2000.mdb",
         [](FileBytes& f) {
             // Copies the 15 characters without a terminating zero. The version byte changes too,
             // so the expected error is the one about the version, whereas the single wrong byte
             // of the "wrong magic" case gives NotADatabase.
             std::memcpy(&f[4], "Standard ACE DB", 15);
             f[0x14] = 2;
         },
         Kind::UnsupportedVersion, "unsupported version"},
        {"catalog page of the wrong type", "delTestV2000.mdb", [](FileBytes& f) { f[2 * jet::kPageSize] = 0x01; },
         Kind::Corrupt, "not a table definition"},
        {"usage map points past the end", "delTestV2000.mdb",
         [&](FileBytes& f) { jet::put32(&f[rowStart(f, del.ownedMap.page, del.ownedMap.row) + 1], 0x00FFFF00); },
         Kind::Corrupt, "past the end"},
        {"row offset out of range", "delTestV2000.mdb",
         [&](FileBytes& f) { jet::put16(&f[del.firstDataPage * jet::kPageSize + 14], 0x0003); }, Kind::Corrupt,
         "row offset"},
        {"var offset out of range", "delTestV2000.mdb",
         [&](FileBytes& f) {
             // Counted back from the end of the row, the mask is at end - 1, the two bytes of V
             // start at end - 3 and entry 0 starts at end - 5. The value written there, 4095, lies
             // beyond any row that fits into a 4096-byte page with its header.
             size_t end = rowEnd(f, del.firstDataPage, 0);
             jet::put16(&f[end - 1 - 4], 0x0FFF);  // 2 columns: 1 mask byte, then V, then entry 0
         },
         Kind::Corrupt, "var offset"},
        {"column count too large", "delTestV2000.mdb", [&](FileBytes& f) { jet::put16(&f[del.tdef * jet::kPageSize + 0x2D], 0xFFFF); },
         Kind::Corrupt, "too many columns"},
        {"table definition chain loops", "testV2000.mdb", [](FileBytes& f) { jet::put32(&f[708 * jet::kPageSize + 4], 30); },
         Kind::Corrupt, "loops"},
        {"inline long value longer than its field", "test2V2000.mdb",
         [](FileBytes& f) { f[find(f, {0x02, 0x00, 0x00, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0x54, 0x00})] = 0xFF; },
         Kind::Corrupt, "longer than its field"},
        {"long value row past the end", "test2V2000.mdb",
         [](FileBytes& f) { f[find(f, {0xb8, 0x02, 0x00, 0x40, 0x00, 0x3b, 0x00, 0x00}) + 6] = 0x7F; }, Kind::Corrupt,
         "past the end"},
        {"long value longer than its pieces", "test2V2000.mdb",
         [](FileBytes& f) { f[find(f, {0xba, 0x59, 0x00, 0x00, 0x00, 0x35, 0x00, 0x00}) + 2] = 0x20; }, Kind::Corrupt,
         "ends before its length"},
        {"long value chain loops", "test2V2000.mdb",
         [](FileBytes& f) { jet::put32(&f[rowStart(f, 54, 0)], (54u << 8) | 0); }, Kind::Corrupt, "loops"},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        // A new directory and a newly loaded copy for each case, so that damage does not add up
        // from one case to the next.
        qhtest::TempDir dir;
        FileBytes bytes = load(d.fixture);
        d.apply(bytes);
        auto path = dir / "damaged.mdb";
        save(path, bytes);
        // Both modes read the same saved file. The comparison at the end of each pass catches a
        // change before the next mode opens it.
        for (auto mode : {jet::Database::Mode::ReadOnly, jet::Database::Mode::ReadWrite}) {
            try {
                readEverything(path, mode);
                // This failure does not end the test, so the bytes are still compared when no
                // error came.
                ADD_FAILURE() << "no error";
            } catch (const jet::Error& e) {
                EXPECT_EQ(e.kind(), d.kind) << e.what();
                EXPECT_NE(std::string(e.what()).find(d.messagePart), std::string::npos) << e.what();
            }
            std::ifstream in(path, std::ios::binary);
            // Compared inside EXPECT_TRUE, because EXPECT_EQ would print the contents of both
            // vectors on a mismatch.
            EXPECT_TRUE(FileBytes(std::istreambuf_iterator<char>(in), {}) == bytes) << "the file was changed";
        }
    }
}

// A file whose pages Access encoded: read like any other (mdbtools agrees), never written.
TEST(EncodedFile, IsReadAndNeverWritten) {
    qhtest::TempDir dir;
    FileBytes bytes = load("delTestV2000.mdb");
    const uint32_t key = 0x1234ABCD;
    // Starts at page 1: page 0 is not encoded with the page key. The page number goes into the
    // call along with the key, so every page has to be passed with its own number.
    for (size_t page = 1; page < bytes.size() / jet::kPageSize; ++page)
        jet::detail::applyPageKey(key, uint32_t(page), &bytes[page * jet::kPageSize]);
    // Puts the key into the header low byte first: 0x1234ABCD changes offsets 0x3E to 0x41 by CD,
    // AB, 34, 12. XOR is needed because the bytes there already lie under a mask, which a plain
    // store would overwrite.
    for (int i = 0; i < 4; ++i) bytes[0x3E + size_t(i)] ^= uint8_t(key >> (8 * i));  // under the header mask
    auto path = dir / "encoded.mdb";
    save(path, bytes);

    auto plain = jet::Database::open(qhtest::dataFile("jet4/delTestV2000.mdb").string(), jet::Database::Mode::ReadOnly);
    // Opened in the default mode, which other tests write through, so the refusal below comes from
    // the encoding and not from a read-only open.
    auto db = jet::Database::open(path.string());
    auto rows = [](jet::Table& t) {
        std::vector<std::vector<jet::Value>> out;
        t.scan({}, [&](jet::RowId, std::span<const jet::Value> v) {
            // The callback gets a span, so the values are copied out to be compared after the scan
            // has ended.
            out.emplace_back(v.begin(), v.end());
            return true;
        });
        return out;
    };
    EXPECT_EQ(rows(db->table("Table")), rows(plain->table("Table")));
    // The outside reader runs on both files and its outputs are compared with each other, so its
    // way of printing values does not matter here.
    EXPECT_EQ(qhtest::runCommand("mdb-export " + qhtest::shellQuote(path.string()) + " Table"),
              qhtest::runCommand("mdb-export " + qhtest::shellQuote(qhtest::dataFile("jet4/delTestV2000.mdb").string()) + " Table"));
    try {
        db->table("Table").insert({jet::Value("a"), jet::Value("b")});
        ADD_FAILURE() << "wrote into an encoded file";
    } catch (const jet::Error& e) {
        EXPECT_EQ(e.kind(), Kind::Refused);
        EXPECT_NE(std::string(e.what()).find("encoded"), std::string::npos) << e.what();
    }
    // The refused insert must have come before any byte reached the file.
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(FileBytes(std::istreambuf_iterator<char>(in), {}) == bytes);
}

// Random damage anywhere in the structures the reader follows: a jet::Error or a normal
// read, never a crash, a hang or another kind of failure (run under the sanitizers too).
TEST(DamagedInput, RandomDamageGivesErrorsOnly) {
    // The seed is fixed and the standard defines the sequence of mt19937, so a failing round comes
    // back with the same damage on the next run.
    std::mt19937 random(20111207);
    const char* fixtures[] = {"delTestV2000.mdb", "test2V2000.mdb", "overflowTestV2000.mdb", "fixedNumericTestV2000.mdb",
                              "testUnicodeCompV2003.mdb"};
    qhtest::TempDir dir;
    auto path = dir / "damaged.mdb";
    int errors = 0;
    // 250 rounds over five fixtures give 50 rounds for each, with up to eight changed bytes per
    // round.
    for (int round = 0; round < 250; ++round) {
        FileBytes bytes = load(fixtures[round % 5]);
        size_t pages = bytes.size() / jet::kPageSize;
        for (int k = 0; k < 8; ++k) {
            // pages 1.. (page 0 is checked as a whole); bias towards headers and row tables
            size_t page = 1 + random() % (pages - 1);
            // Three picks out of four fall into the first 64 bytes of the page, the rest anywhere
            // in it.
            size_t at = random() % 4 ? random() % 64 : random() % jet::kPageSize;
            bytes[page * jet::kPageSize + at] = uint8_t(random());
        }
        save(path, bytes);
        try {
            readEverything(path, jet::Database::Mode::ReadOnly);
        } catch (const jet::Error&) {
            ++errors;
        }
        // These rounds are the ones that load fixtures[0], delTestV2000.mdb, whose table is called
        // "Table" and takes two text values. The next round's save replaces whatever was written
        // here.
        if (round % 5 == 0) {  // writing into a damaged table fails cleanly too
            try {
                auto db = jet::Database::open(path.string());
                jet::Table& t = db->table("Table");
                t.insert({jet::Value("a"), jet::Value("b")});
                for (auto id : t.rowIds()) t.remove(id);
            } catch (const jet::Error&) {
                ++errors;
            }
        }
    }
    // Without this the test would also pass if the damage never reached anything the reader looks
    // at.
    EXPECT_GT(errors, 0);
}

// A table's property blob cut short or with a length changed anywhere reads as an error,
// never past its end.
TEST(DamagedInput, PropertyBlobGivesErrorsOnly) {
    auto db = jet::Database::open(qhtest::dataFile("jet4/fixedTextTestV2000.mdb").string(), jet::Database::Mode::ReadOnly);
    jet::Table& catalog = db->table("MSysObjects");
    FileBytes blob;
    for (auto id : catalog.rowIds())
        if (catalog.read(id, *catalog.columnIndex("Name")) == jet::Value("users"))
            blob = catalog.read(id, *catalog.columnIndex("LvProp")).as<jet::Bytes>();
    // The intact blob must parse to ten required columns first. If the row had not been found, the
    // blob would be empty and the loops below would check nothing.
    ASSERT_EQ(jet::detail::requiredColumns(blob).size(), 10u);
    // Lets a jet::Error through as a good outcome and does not look at a normal result, as some
    // changes leave a blob that still parses. Other exceptions escape and fail the test.
    auto survives = [](const FileBytes& b) {
        try {
            jet::detail::requiredColumns(b);
        } catch (const jet::Error&) {
        }
    };
    // Tries each length from zero up to one byte short of the whole.
    for (size_t n = 0; n < blob.size(); ++n) survives(FileBytes(blob.begin(), blob.begin() + long(n)));
    // Puts FF 7F, which is 32767 as a low-byte-first 16-bit number, at every offset in turn, so
    // each length field is hit wherever it starts. Writing the bound as at + 1 keeps the second
    // byte inside the blob and does not wrap around for an empty one.
    for (size_t at = 0; at + 1 < blob.size(); ++at) {
        FileBytes damaged = blob;
        damaged[at] = 0xFF;
        damaged[at + 1] = 0x7F;
        survives(damaged);
    }
}

}  // namespace
