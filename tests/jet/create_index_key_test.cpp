// Index keys as Access writes them: text in the General legacy order, and numbers, checked
// against entries of Access-written index pages.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "store/jet/bytes.h"
#include "store/jet/database.h"
#include "store/jet/error.h"
#include "store/jet/index_key.h"
#include "store/jet/sort_codes.h"
#include "support/temp_dir.h"

namespace {

using namespace jet;
using detail::generalLegacyTextKey;

Bytes b(std::initializer_list<int> list) { return Bytes(list.begin(), list.end()); }

TEST(CreateIndexKey, TextInGeneralLegacyOrder) {
    struct Case {
        std::string text;
        Bytes key;
    } cases[] = {
        {"Tables", b({0x6D, 0x4A, 0x4C, 0x5E, 0x51, 0x6B, 0x01, 0x00})},         // Jet-made catalog
        {"TABLES  ", b({0x6D, 0x4A, 0x4C, 0x5E, 0x51, 0x6B, 0x01, 0x00})},       // case, trailing blanks
        {"-1", b({0x38, 0x01, 0x01, 0x01, 0x01, 0x80, 0x07, 0x06, 0x82, 0x00})},  // unprintable hyphen
        {"\x03" "DirData", b({0x4F, 0x59, 0x69, 0x4F, 0x4A, 0x6D, 0x4A, 0x01, 0x01, 0x01, 0x01, 0x80, 0x07, 0x06, 0x05, 0x00})},
        {"\xC3\xA9", b({0x51, 0x01, 0x0E, 0x00})},                                // é: inline and extra code
        {"e\xC3\xA9" "e", b({0x51, 0x51, 0x51, 0x01, 0x02, 0x0E, 0x00})},         // placeholder before, none after
        {"主界面", b({0x9F, 0x4D, 0xC6, 0xF2, 0xE9, 0x60, 0x01, 0x00})},
        {"", b({0x01, 0x00})},
    };
    for (const Case& c : cases) EXPECT_EQ(generalLegacyTextKey(c.text), c.key) << c.text;

    // A character whose code is not known, or accents mixed with unprintables, is refused
    // rather than given a guessed place in the order.
    for (const char* text : {"数据", "\xC3\xA9-"}) {
        try {
            generalLegacyTextKey(text);
            ADD_FAILURE() << text;
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), Error::Kind::Refused);
        }
    }
}

TEST(CreateIndexKey, NumbersKeepTheirOrder) {
    detail::ColumnDef lng, dbl, money;
    lng.column.type = ColumnType::Long;
    dbl.column.type = ColumnType::Double;
    money.column.type = ColumnType::Currency;
    EXPECT_EQ(detail::indexColumnKey(lng, int64_t{2}, true), b({0x7F, 0x80, 0x00, 0x00, 0x02}));
    EXPECT_EQ(detail::indexColumnKey(lng, int64_t{0x0F000001}, true), b({0x7F, 0x8F, 0x00, 0x00, 0x01}));
    EXPECT_EQ(detail::indexColumnKey(lng, Value{}, true), b({0x00}));
    EXPECT_EQ(detail::indexColumnKey(lng, Value{}, false), b({0xFF}));
    // Ascending keys compare as their values do, negative numbers included.
    const double doubles[] = {-1e10, -2.5, -0.0, 0.0, 1e-300, 3.0, 1e300};
    for (size_t i = 1; i < std::size(doubles); ++i)
        EXPECT_LE(detail::indexColumnKey(dbl, doubles[i - 1], true), detail::indexColumnKey(dbl, doubles[i], true));
    EXPECT_LT(detail::indexColumnKey(money, Currency{-1}, true), detail::indexColumnKey(money, Currency{1}, true));
    EXPECT_GT(detail::indexColumnKey(money, Currency{-1}, false), detail::indexColumnKey(money, Currency{1}, false));
}

// Every entry of the descending Long index CD_AGENTE of compIndexTestV2000 (two leaves, one
// with prefix compression, null keys) equals the key we make of the row it points at.
TEST(CreateIndexKey, DescendingLongKeysEqualThoseAccessWrote) {
    const auto path = qhtest::dataFile("jet4/compIndexTestV2000.mdb");
    std::ifstream in(path, std::ios::binary);
    const Bytes file((std::istreambuf_iterator<char>(in)), {});
    auto db = Database::open(path.string(), Database::Mode::ReadOnly);
    const Table& table = db->table("Table1");
    const size_t column = *table.columnIndex("CD_AGENTE");
    detail::ColumnDef def;
    def.column = table.columns()[column];

    size_t checked = 0;
    for (uint32_t leaf : {32u, 33u}) {
        const uint8_t* p = file.data() + size_t(leaf) * kPageSize;
        const size_t prefix = get16(p + 0x18);
        Bytes first;
        size_t start = 0;
        for (size_t bit = 0; bit < 453 * 8; ++bit) {
            if (!(p[0x1B + bit / 8] & (1u << (bit % 8)))) continue;
            Bytes entry(p + 0x1E0 + start, p + 0x1E0 + bit);
            if (start == 0) first = entry;
            else entry.insert(entry.begin(), first.begin(), first.begin() + prefix);
            start = bit;
            const size_t n = entry.size();
            const RowId id{(uint32_t(entry[n - 4]) << 16) | (entry[n - 3] << 8) | entry[n - 2], entry[n - 1]};
            const Bytes key(entry.begin(), entry.end() - 4);
            EXPECT_EQ(detail::indexColumnKey(def, table.read(id, column), false), key)
                << "page " << leaf << " row " << id.page << "/" << id.row;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 512u);
}

}  // namespace
