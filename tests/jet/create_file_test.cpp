// A new file is made the way the Jet engine makes one: compared byte for byte with a file
// the Jet engine made (adox_jet4.mdb), and its catalog index checked entry by entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "store/jet/bytes.h"
#include "store/jet/database.h"
#include "store/jet/error.h"
#include "store/jet/index_key.h"
#include "store/jet/system_tables.h"
#include "store/jet/text_codec.h"
#include "support/json.h"
#include "support/peer_readers.h"
#include "support/temp_dir.h"

namespace {

using namespace jet;
using T = ColumnType;
constexpr size_t P = kPageSize;

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), {});
}

const uint8_t* page(const Bytes& file, size_t n) { return file.data() + n * P; }

// Bytes of row r of a data page.
std::pair<const uint8_t*, size_t> row(const Bytes& file, uint32_t pageNumber, unsigned r) {
    // The row table starts at byte 14 with two bytes per row, of which the low 13 bits are the
    // row's offset. Rows fill the page from its end downwards, so row 0 ends at the page end and a
    // later row ends where the one before it starts: with row 0 at 4000 and row 1 at 3900, row 1
    // has 100 bytes.
    const uint8_t* p = page(file, pageNumber);
    const size_t start = get16(p + 14 + 2 * r) & 0x1FFF;
    const size_t end = r == 0 ? P : get16(p + 14 + 2 * (r - 1)) & 0x1FFF;
    return {p + start, end - start};
}

// Jet leaves stale bytes in a few TDEF fields; zero them so two TDEFs compare by layout.
Bytes tdefLayout(const Bytes& file, size_t pageNumber) {
    Bytes t(page(file, pageNumber), page(file, pageNumber) + P);
    const size_t realCount = get32(&t[0x33]), columns = get16(&t[0x2D]);
    // After the 0x3F header bytes come 12 bytes per real index, then the 25-byte column
    // descriptors. With two real indexes the first descriptor is at 63 + 24 = 87.
    size_t at = 0x3F + 12 * realCount;
    for (size_t c = 0; c < columns; ++c, at += 25)
        if (!(t[at + 0x0F] & 0x01)) put16(&t[at + 0x15], 0);  // fixed offset of a variable column
    // Names follow the descriptors, a two-byte length and then that many bytes, so they must be
    // walked to find the index blocks.
    for (size_t c = 0; c < columns; ++c) at += 2 + get16(&t[at]);
    // An index block is 52 bytes and has ten three-byte column slots from offset 4: a column
    // number and a flag byte. The number 0xFFFF marks a free slot, whose flag byte carries no
    // meaning.
    for (size_t r = 0; r < realCount; ++r, at += 52) {
        for (size_t slot = 0; slot < 10; ++slot)
            if (get16(&t[at + 4 + 3 * slot]) == 0xFFFF) t[at + 6 + 3 * slot] = 0;
        put32(&t[at + 0x2A], 0);
    }
    return t;
}

// The catalog's rows with their two date columns cleared.
Bytes catalogPageWithoutDates(const Bytes& file) {
    Bytes p(page(file, 14), page(file, 14) + P);
    for (unsigned r = 0; r < get16(&p[12]); ++r) {
        const size_t start = get16(&p[14 + 2 * r]) & 0x1FFF;
        // The 2 skips the row's column count and the 10 skips the fixed fields before the dates,
        // among them the two ids that catalogRow reads. Two dates of eight bytes follow, so bytes
        // 12 to 27 of the row are cleared.
        std::fill(p.begin() + start + 2 + 10, p.begin() + start + 2 + 26, 0);
    }
    return p;
}

TEST(CreateFile, SystemPartMatchesJetMadeFile) {
    qhtest::TempDir dir;
    const auto path = dir / "system.mdb";
    Database::create(path.string(), {});
    const Bytes ours = readFile(path), jets = readFile(qhtest::dataFile("jet4/adox_jet4.mdb"));
    ASSERT_EQ(ours.size(), jets.size());

    // Page 0: all but the creation date and the password mask derived from it.
    for (size_t i = 0; i < P; ++i) {
        if ((i >= 0x42 && i < 0x6A) || (i >= 0x72 && i < 0x7A)) continue;
        ASSERT_EQ(ours[i], jets[i]) << "page 0 byte " << i;
    }
    // Both files carry the same RC4 stream there, so XOR-ing them cancels it: our plain
    // creation date follows from the Jet file's known one (42329.9448...), and our password
    // area must be the mask of our date (no password).
    const uint8_t jetsDate[8] = {0x3e, 0x85, 0xd3, 0x3b, 0x3e, 0xab, 0xe4, 0x40};
    uint8_t ourDate[8];
    for (int i = 0; i < 8; ++i) ourDate[i] = ours[0x72 + i] ^ jets[0x72 + i] ^ jetsDate[i];
    const double created = getDouble(ourDate);
    EXPECT_GT(created, 46000.0);  // after 2025
    // The mask is the date's whole days as a 32-bit number, repeated over the ten words of the
    // area. The cast drops the time of day, as 42329.9448 gives 42329.
    const uint32_t jetsMask = 42329, ourMask = uint32_t(created);
    for (size_t i = 0; i < 40; i += 4)
        EXPECT_EQ(get32(&ours[0x42 + i]) ^ get32(&jets[0x42 + i]), ourMask ^ jetsMask) << "password area " << i;

    EXPECT_TRUE(std::equal(page(ours, 1), page(ours, 1) + P, page(jets, 1))) << "global usage map";
    for (size_t t = 2; t <= 5; ++t) EXPECT_EQ(tdefLayout(ours, t), tdefLayout(jets, t)) << "TDEF page " << t;
    for (size_t n = 6; n <= 13; ++n)
        EXPECT_TRUE(std::equal(page(ours, n), page(ours, n) + P, page(jets, n))) << "page " << n;
    EXPECT_EQ(catalogPageWithoutDates(ours), catalogPageWithoutDates(jets));
    EXPECT_TRUE(std::equal(page(ours, 15), page(ours, 15) + P, page(jets, 15))) << "MSysACEs rows";
}

struct LeafEntry {
    Bytes key;
    uint32_t page;
    unsigned row;
};

// Splits a leaf page into its entries. Keys are returned as stored and a shared prefix is not put
// back, so it suits only leaves without prefix compression.
std::vector<LeafEntry> leafEntries(const Bytes& file, size_t pageNumber) {
    const uint8_t* p = page(file, pageNumber);
    EXPECT_EQ(p[0], 0x04) << "page " << pageNumber << " is not an index leaf";
    std::vector<LeafEntry> out;
    size_t start = 0;
    // The bitmap takes 453 bytes from 0x1B, which ends at 0x1E0 where the entries begin. A set
    // bit, lowest bit of a byte first, tells where an entry ends, counted from 0x1E0: if the first
    // set bits are 13 and 30, the entries are bytes 0 to 12 and 13 to 29.
    for (size_t bit = 0; bit < 453 * 8; ++bit) {
        if (!(p[0x1B + bit / 8] & (1u << (bit % 8)))) continue;
        const uint8_t* e = p + 0x1E0 + start;
        const size_t n = bit - start;
        // The last four bytes are the row's address: a three-byte page number, high byte first,
        // and a row number. Of a 13-byte entry nine bytes are key, and 00 00 0E 02 at its end
        // leads to page 14, row 2.
        out.push_back({Bytes(e, e + n - 4), (uint32_t(e[n - 4]) << 16) | (e[n - 3] << 8) | e[n - 2], e[n - 1]});
        start = bit;
    }
    // By now start is the end of the last entry, and what lies behind it is free. Entries of 130
    // bytes in all leave 4096 - 480 - 130 = 3486.
    EXPECT_EQ(get16(p + 2), P - 0x1E0 - start) << "free space of page " << pageNumber;
    return out;
}

struct CatalogRow {
    int32_t id, parentId;
    std::string name;
};

CatalogRow catalogRow(const Bytes& file, uint32_t pageNumber, unsigned r) {
    auto [data, size] = row(file, pageNumber, r);
    const size_t mask = 3;  // 17 columns
    // The row's end holds, from the last byte back, the null mask, a two-byte count of variable
    // columns and their two-byte start offsets, the first column's nearest the count. In a 60-byte
    // row the count is at 55, the name's start at 53 and its end, which is the next column's
    // start, at 51.
    const size_t nameStart = get16(data + size - mask - 4), nameEnd = get16(data + size - mask - 6);
    return {int32_t(get32(data + 2)), int32_t(get32(data + 6)),
            text::fromUcs2(data + nameStart, nameEnd - nameStart)};
}

Bytes key(std::initializer_list<int> bytes) { return Bytes(bytes.begin(), bytes.end()); }

TEST(CreateFile, CatalogIndexesLeadToEveryTable) {
    // Expected text keys: letters and the CJK characters from the sort-code tables.
    const std::map<std::string, Bytes> names = {
        {"主界面", key({0x9F, 0x4D, 0xC6, 0xF2, 0xE9, 0x60})},
        {"软件皮肤", key({0xE1, 0x59, 0xA0, 0x15, 0xC8, 0x58, 0xD2, 0x6A})},
        {"登陆皮肤", key({0xC8, 0x25, 0xE8, 0x42, 0xC8, 0x58, 0xD2, 0x6A})},
        {"皮肤选择", key({0xC8, 0x58, 0xD2, 0x6A, 0xE1, 0xF3, 0xB4, 0x54})},
        {"登陆用户记录表", key({0xC8, 0x25, 0xE8, 0x42, 0xC6, 0xCC, 0xB3, 0xA0, 0xDD, 0x8E, 0xB0, 0xB8, 0xDA, 0x40})},
        {"srb", key({0x6B, 0x69, 0x4C})},
        {"Zcb 2", key({0x78, 0x4D, 0x4C, 0x07, 0x3A})},
    };
    std::vector<TableSpec> specs;
    // The map hands over "Zcb 2" before "srb", in byte order, while their keys begin 0x78 and
    // 0x6B. The tables are thus made in another order than the index needs.
    for (const auto& [name, k] : names) specs.push_back({name, {{"名称", T::Text, 50}}});
    qhtest::TempDir dir;
    const auto path = dir / "names.mdb";
    Database::create(path.string(), specs);
    const Bytes file = readFile(path);

    // ParentIdName: strictly ascending, one entry per catalog row, each leading to the row
    // it was made from.
    const std::vector<LeafEntry> byName = leafEntries(file, 7);
    ASSERT_EQ(byName.size(), 8 + names.size());
    std::map<std::string, int32_t> ids;
    for (size_t i = 0; i < byName.size(); ++i) {
        const LeafEntry& e = byName[i];
        if (i > 0) {
            const LeafEntry& prev = byName[i - 1];
            EXPECT_TRUE(prev.key < e.key || (prev.key == e.key && std::tie(prev.page, prev.row) < std::tie(e.page, e.row)))
                << "entry " << i << " out of order";
        }
        const CatalogRow r = catalogRow(file, e.page, e.row);
        // A Long is keyed as 0x7F and its four bytes, high byte first, with the sign bit flipped
        // so that negative numbers sort below positive ones: 0x0F000001 becomes 7F 8F 00 00 01.
        // The closing 0x7F opens the name's key.
        Bytes expected = {0x7F, uint8_t((uint32_t(r.parentId) >> 24) ^ 0x80), uint8_t(r.parentId >> 16),
                          uint8_t(r.parentId >> 8), uint8_t(r.parentId), 0x7F};
        if (auto it = names.find(r.name); it != names.end()) {
            EXPECT_EQ(r.parentId, 0x0F000001);
            expected.insert(expected.end(), it->second.begin(), it->second.end());
            expected.insert(expected.end(), {0x01, 0x00});
            EXPECT_EQ(e.key, expected) << r.name;
            ids[r.name] = r.id;
        } else {
            EXPECT_EQ(Bytes(e.key.begin(), e.key.begin() + 6), expected) << r.name;
        }
    }
    // Catches a table whose row no index entry led to, which the loop alone would pass over.
    EXPECT_EQ(ids.size(), names.size());

    // Id: every table's id is its TDEF page and leads to its catalog row.
    const std::vector<LeafEntry> byId = leafEntries(file, 8);
    ASSERT_EQ(byId.size(), byName.size());
    for (const LeafEntry& e : byId) {
        const CatalogRow r = catalogRow(file, e.page, e.row);
        EXPECT_EQ(e.key, key({0x7F, int((uint32_t(r.id) >> 24) ^ 0x80), (r.id >> 16) & 0xFF, (r.id >> 8) & 0xFF, r.id & 0xFF}));
    }
    for (const auto& [name, id] : ids) EXPECT_EQ(page(file, id)[0], 0x02) << name << " has no TDEF at its id";
}

// Our key of every catalog row of the Access-written samples equals the entry Access wrote.
TEST(CreateFile, CatalogKeysEqualThoseAccessWrote) {
    const detail::TableDef catalog = detail::catalogTableDef();
    size_t checked = 0;
    for (const char* name : {"testV2000.mdb", "test2V2000.mdb", "indexTestV2000.mdb", "compIndexTestV2000.mdb",
                             "testUnicodeCompV2003.mdb", "V2000_with-password.mdb", "delTestV2000.mdb",
                             "overflowTestV2000.mdb", "fixedNumericTestV2000.mdb"}) {
        const Bytes file = readFile(qhtest::dataFile(std::string("jet4/") + name));
        // In these samples too, pages 7 and 8 must be the single leaves of the catalog's first and
        // second real index; leafEntries reports a page of another type.
        for (const auto& [indexPage, realIndex] : {std::pair{7, 0}, std::pair{8, 1}}) {
            for (const LeafEntry& e : leafEntries(file, indexPage)) {
                const CatalogRow r = catalogRow(file, e.page, e.row);
                std::vector<Value> values(detail::kCatalogColumns);
                values[detail::kObjId] = int64_t{r.id};
                values[detail::kObjParentId] = int64_t{r.parentId};
                values[detail::kObjName] = r.name;
                EXPECT_EQ(detail::indexKey(catalog, catalog.realIndexes[realIndex], values), e.key)
                    << name << ": " << r.name;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 300u);
}

// A table definition longer than a page continues on further pages; every reader joins them.
TEST(CreateFile, LongTableDefinitionSpansPages) {
    TableSpec wide{"wide", {}};
    // A column takes a 25-byte descriptor and a name of 2 + 128 bytes, so 120 columns need 120 *
    // 155 = 18600 bytes, more than four pages.
    for (int i = 0; i < 120; ++i) {
        std::string name = "column_" + std::to_string(i) + "_";
        name.resize(64, 'n');
        wide.columns.push_back({name, i % 3 == 0 ? T::Memo : i % 3 == 1 ? T::Long : T::Text, 20});
    }
    qhtest::TempDir dir;
    const auto path = dir / "wide.mdb";
    Database::create(path.string(), {wide, {"after", {{"a", T::Long}}}});
    const Bytes file = readFile(path);
    // The system part ends at page 15, so the first table's definition starts at page 16. Bytes 4
    // to 7 hold the number of the next page in the chain.
    ASSERT_GE(get32(page(file, 16) + 4), 17u) << "no continuation page";

    auto db = Database::open(path.string());
    ASSERT_EQ(db->tableNames(), (std::vector<std::string>{"wide", "after"}));
    const Table& t = db->table("wide");
    ASSERT_EQ(t.columns().size(), 120u);
    for (size_t i = 0; i < 120; ++i) EXPECT_EQ(t.columns()[i].name, wide.columns[i].name);
    std::vector<Value> row(120);
    // Only the Memo columns, at multiples of three, get text, and its length tells them apart:
    // column 117 gets 217 characters, which both outside readers must return below.
    for (size_t i = 0; i < 120; i += 3) row[i] = std::string(100 + i, 'm');
    row[1] = int64_t{-7};
    // The row must be in the file when insert returns, because the outside readers open the path
    // while db is still open.
    db->table("wide").insert(row);

    const qhtest::Json dump = qhtest::parseJson(qhtest::mdbReaderDump(path, "wide"))["tables"][0];
    ASSERT_EQ(dump["columns"].size(), 120u);
    EXPECT_EQ(dump["columns"][119]["name"].str(), wide.columns[119].name);
    EXPECT_EQ(dump["rows"][0][1].num(), -7);
    EXPECT_EQ(dump["rows"][0][117].str(), std::string(217, 'm'));
    const std::string csv = qhtest::mdbExport(path, "wide");
    EXPECT_EQ(csv.substr(0, csv.find(',')), wide.columns[0].name);
    EXPECT_NE(csv.find(",\"" + std::string(217, 'm') + "\","), std::string::npos);
}

TEST(CreateFile, RefusesToOverwriteAndLeavesNothingHalfMade) {
    qhtest::TempDir dir;
    const auto existing = dir / "data.dll";
    { std::ofstream(existing) << "keep me"; }
    try {
        Database::create(existing.string(), {});
        ADD_FAILURE() << "wrote over an existing file";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::Refused);
        EXPECT_NE(std::string(e.what()).find("already exists"), std::string::npos) << e.what();
    }
    EXPECT_EQ(readFile(existing), key({'k', 'e', 'e', 'p', ' ', 'm', 'e'}));

    const std::vector<std::vector<TableSpec>> bad = {
        {{"数据", {{"a", T::Long}}}},                            // no sort code known for 数
        {{"t", {{"a", T::Long}, {"A", T::Text, 10}}}},           // duplicate column
        {{"t", {{"a", T::Text, 256}}}},                          // too wide
        {{"t", {{"a", T::Long}}}, {"T", {{"b", T::Long}}}},      // duplicate table
        {{"msysobjects", {{"a", T::Long}}}},                     // reserved
        {TableSpec{"t", {}}},                                    // no columns
    };
    // All the lists use the same path. A file left by one would make the next fail for the wrong
    // reason, which the count after the loop brings to light.
    for (const auto& tables : bad) {
        EXPECT_THROW(Database::create((dir / "new.mdb").string(), tables), Error) << tables.front().name;
    }
    // The one entry is data.dll; a leftover temporary file would count too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "something was left behind";

    try {
        Database::create((dir / "missing" / "data.dll").string(), {});
        ADD_FAILURE() << "made a file in a folder that does not exist";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::Io) << e.what();
    }
}

}  // namespace
