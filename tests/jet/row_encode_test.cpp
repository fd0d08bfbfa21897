/*
 * Checks the exact bytes the engine produces for rows and single values. Column definitions are
 * built by hand with col, and encodeRow passes each value through encodeField and the results to
 * buildRow. The outcome is compared with rows cut out of an Access-written file or with bytes
 * spelled out in the test. A field without a value differs from an empty one: the first leaves the
 * column's presence bit clear, the second sets it. Values that do not fit must throw, and long
 * values are checked separately through longValueData.
 */
#include "store/jet/row_encode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "store/jet/bytes.h"
#include "store/jet/error.h"
#include "support/temp_dir.h"

namespace {

using namespace jet;
using namespace jet::detail;

// Length is in bytes, also for text. The number is the column's id, which picks its presence bit
// and may have gaps after a deletion. fixedOffset matters for fixed columns and varIndex for
// variable ones.
ColumnDef col(std::string name, ColumnType type, uint16_t number, uint16_t length, bool fixed,
              uint16_t fixedOffset = 0, uint16_t varIndex = 0) {
    ColumnDef c;
    c.column.name = std::move(name);
    c.column.type = type;
    c.column.length = length;
    c.column.fixedLength = fixed;
    c.number = number;
    c.fixedOffset = fixedOffset;
    c.varIndex = varIndex;
    return c;
}

// testV2000.mdb Table1 as its TDEF describes it.
TableDef testV2000Table1() {
    TableDef def;
    def.name = "Table1";
    // The fixed columns C to H lie end to end: offsets 0, 1, 3, 7, 15 and 23 with sizes 1, 2, 4,
    // 8, 8 and 8 make 31 bytes. The Boolean takes none of them, as its value is its presence bit.
    def.maxCols = 9;
    def.numVarCols = 2;
    def.columns = {
        col("A", ColumnType::Text, 0, 100, false, 0, 0),
        col("B", ColumnType::Text, 1, 200, false, 0, 1),
        col("C", ColumnType::Byte, 2, 1, true, 0),
        col("D", ColumnType::Integer, 3, 2, true, 1),
        col("E", ColumnType::Long, 4, 4, true, 3),
        col("F", ColumnType::Double, 5, 8, true, 7),
        col("G", ColumnType::DateTime, 6, 8, true, 15),
        col("H", ColumnType::Currency, 7, 8, true, 23),
        col("I", ColumnType::Boolean, 8, 1, true, 0),
    };
    def.columns[0].extFlags = 0x01;  // A allows compressed Unicode, B does not
    return def;
}

// Cuts one stored row out of the fixture. The page has a table of two-byte row offsets from byte
// 14, and the mask keeps the low 13 bits, dropping the flags above them. The caller must name a
// page and row that exist.
Bytes fixtureRow(uint32_t page, uint16_t row) {
    std::ifstream in(qhtest::dataFile("jet4/testV2000.mdb"), std::ios::binary);
    Bytes file((std::istreambuf_iterator<char>(in)), {});
    const uint8_t* p = file.data() + size_t(page) * kPageSize;
    uint16_t start = get16(p + 14 + 2 * row) & 0x1FFF;
    // Rows fill the page from its end downwards, so row 0 ends at the page end and row 1 ends
    // where row 0 starts.
    uint16_t end = row == 0 ? kPageSize : get16(p + 14 + 2 * (row - 1)) & 0x1FFF;
    return Bytes(p + start, p + end);
}

// Values pair with def.columns by position, not by column number, so after a deleted column the
// list has no gap.
Bytes encodeRow(const TableDef& def, const std::vector<Value>& values) {
    std::vector<std::optional<Bytes>> fields;
    for (size_t i = 0; i < values.size(); ++i) fields.push_back(encodeField(def.columns[i], values[i]));
    return buildRow(def, fields);
}

TEST(RowEncode, ReproducesAccessWrittenRows) {
    TableDef def = testV2000Table1();
    Bytes row0 = encodeRow(def, {"abcdefg", "hijklmnop", int64_t{2}, int64_t{222}, int64_t{333333333}, 444.555,
                                 DateTime{27293.0}, Currency{35000}, true});
    // Access left two zero bytes between the last value and eod; readers locate
    // everything from eod and the row end, so our row is the same without them.
    Bytes stored0 = fixtureRow(27, 0);
    ASSERT_EQ(stored0.size(), 72u);
    // The gap's place follows from the layout: 2 count bytes, 31 fixed bytes, 9 for compressed A
    // (2 + 7) and 18 for B (9 * 2) make 60, or 0x3C. After the gap come 2 bytes of eod, 4 of
    // offsets, 2 of count and 2 of presence bits, which gives the 72 checked above.
    stored0.erase(stored0.begin() + 0x3C, stored0.begin() + 0x3E);
    EXPECT_EQ(row0, stored0);

    // Zeros are real values and set their presence bits, while false leaves its bit clear. A
    // single "a" stays in two-byte form, since the compressed one would take three.
    Bytes row1 = encodeRow(def, {"a", "b", int64_t{0}, int64_t{0}, int64_t{0}, 0.0, DateTime{29932.0},
                                 Currency{0}, false});
    EXPECT_EQ(row1, fixtureRow(27, 1));
}

TEST(RowEncode, NullsDeletedColumnsAndNoVarColumns) {
    // Column 1 was deleted: max_cols 4, var index 1 has no live column.
    TableDef def;
    def.name = "t";
    def.maxCols = 4;
    def.numVarCols = 3;
    def.columns = {col("a", ColumnType::Long, 0, 4, true, 0), col("b", ColumnType::Text, 2, 20, false, 0, 0),
                   col("c", ColumnType::Text, 3, 20, false, 0, 2)};
    // Offsets count from the row start: 2 count bytes and 4 for the Long put b at 6, and its 4
    // bytes end at 10. Entries 1 and 2 both hold 10, so the deleted column and the null c have
    // zero length. The presence bit follows the column number, so b sets 1 << 2 although it is
    // second in the list.
    Bytes row = encodeRow(def, {Value{}, "xy", Value{}});
    const Bytes expected = {0x04, 0x00, 0, 0, 0, 0,                   // count, null Long keeps its space
                            'x', 0, 'y', 0,                           // b
                            0x0A, 0x00,                               // eod
                            0x0A, 0x00, 0x0A, 0x00, 0x06, 0x00,       // entries 2, 1, 0
                            0x03, 0x00,                               // V
                            0x04};                                    // only column 2 present
    EXPECT_EQ(row, expected);

    TableDef fixedOnly;
    fixedOnly.name = "f";
    fixedOnly.maxCols = 2;
    fixedOnly.columns = {col("n", ColumnType::Integer, 0, 2, true, 0), col("y", ColumnType::Boolean, 1, 1, true)};
    // Without variable columns the eod, the offsets and their count are left out. What remains is
    // the column count, -2 as FE FF, and a presence byte in which bit 0 marks the Integer and bit
    // 1 is the Boolean's value.
    EXPECT_EQ(encodeRow(fixedOnly, {int64_t{-2}, true}), (Bytes{0x02, 0x00, 0xFE, 0xFF, 0x03}));
}

TEST(RowEncode, ValueEncodings) {
    // A Numeric is stored as a sign byte and four 32-bit words, highest word first but each one
    // little-endian. Values are first brought to the column's scale: 125 at scale 1 is 12.5, which
    // at scale 2 is 1250, or 0x04E2, in bytes 13 and 14. A bit at position 32 lands in the word
    // before, at byte 9.
    ColumnDef numeric = col("n", ColumnType::Numeric, 0, 17, true);
    numeric.column.precision = 18;
    numeric.column.scale = 2;
    ColumnDef guid = col("g", ColumnType::GUID, 0, 16, true);
    Guid g;
    // Distinct bytes would reveal any reordering; they are expected in the order held.
    for (int i = 0; i < 16; ++i) g.bytes[i] = uint8_t(i);
    ColumnDef single = col("s", ColumnType::Single, 0, 4, true);
    // Currency is a little-endian 64-bit count of ten-thousandths. A plain integer counts whole
    // units, so 3 is stored as 30000, or 0x7530.
    ColumnDef money = col("m", ColumnType::Currency, 0, 8, true);
    ColumnDef bin = col("b", ColumnType::Binary, 0, 4, false);
    ColumnDef compressed = col("t", ColumnType::Text, 0, 100, false);
    compressed.extFlags = 0x01;
    struct Case {
        const ColumnDef* column;
        Value value;
        Bytes stored;
    } cases[] = {
        {&numeric, Decimal{-1, 0}, {0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0}},
        {&numeric, Decimal{125, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE2, 0x04, 0, 0}},
        {&numeric, Decimal{(__int128(1) << 32) + 5, 2}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0}},
        {&guid, g, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {&single, 1.5f, {0, 0, 0xC0, 0x3F}},
        {&money, Currency{-200001}, {0xBF, 0xF2, 0xFC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {&money, int64_t{3}, {0x30, 0x75, 0, 0, 0, 0, 0, 0}},
        {&bin, Bytes{1, 2}, {1, 2}},
        {&compressed, "abc", {0xFF, 0xFE, 'a', 'b', 'c'}},
        {&compressed, "\xE4\xB8\xBB", {0x3B, 0x4E}},  // 主 stays UCS-2
        {&compressed, "", {}},
    };
    for (const Case& c : cases) {
        std::optional<Bytes> got = encodeField(*c.column, c.value);
        // This must hold for empty text as well: it gives a value of zero bytes, whereas a null
        // gives no value.
        ASSERT_TRUE(got) << c.column->column.name;
        EXPECT_EQ(*got, c.stored) << c.column->column.name;
    }
}

TEST(RowEncode, RefusesValuesThatDoNotFit) {
    ColumnDef byte = col("字节", ColumnType::Byte, 0, 1, true);
    ColumnDef integer = col("i", ColumnType::Integer, 0, 2, true);
    ColumnDef lng = col("区别", ColumnType::Long, 0, 4, true);
    ColumnDef text = col("名称", ColumnType::Text, 0, 6, false);  // 3 characters
    ColumnDef date = col("时间", ColumnType::DateTime, 0, 8, true);
    ColumnDef numeric = col("n", ColumnType::Numeric, 0, 17, true);
    // With four digits and one decimal, 0.01 would lose its last digit, and 10000 becomes 100000
    // at scale 1, which has six digits.
    numeric.column.precision = 4;
    numeric.column.scale = 1;
    ColumnDef bin = col("b", ColumnType::Binary, 0, 2, false);
    ColumnDef yesNo = col("y", ColumnType::Boolean, 0, 1, true);
    ColumnDef money = col("m", ColumnType::Currency, 0, 8, true);
    // Each value is out of range or of a kind the column does not take. Nothing is converted
    // silently: 1.0 is refused for a Long although it is whole, and 1 for a Boolean. INT64_MAX
    // fits 64 bits itself but overflows once scaled by 10000 for Currency.
    struct Case {
        const ColumnDef* column;
        Value value;
    } cases[] = {
        {&byte, int64_t{256}},    {&byte, int64_t{-1}},       {&integer, int64_t{32768}},
        {&lng, int64_t{1} << 31}, {&lng, "1"},                {&lng, 1.0},
        {&text, "abcd"},          {&text, int64_t{1}},        {&date, 1.0},
        {&date, DateTime{NAN}},   {&numeric, Decimal{1, 2}},  {&numeric, Decimal{10000, 0}},
        {&bin, Bytes{1, 2, 3}},   {&yesNo, int64_t{1}},       {&money, INT64_MAX},
    };
    for (const Case& c : cases) {
        try {
            encodeField(*c.column, c.value);
            ADD_FAILURE() << c.column->column.name << " took a value that does not fit";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), Error::Kind::Conversion);
            // The message must name the column, including names outside ASCII.
            EXPECT_NE(std::string(e.what()).find(c.column->column.name), std::string::npos) << e.what();
        }
    }
    // The text limit counts characters, not bytes.
    EXPECT_NO_THROW(encodeField(text, "主界面"));
    // False and null give the same result, so a stored Boolean cannot tell them apart.
    EXPECT_FALSE(encodeField(yesNo, false));
    EXPECT_FALSE(encodeField(yesNo, Value{}));
}

TEST(RowEncode, RefusesOversizedRows) {
    TableDef def;
    def.name = "wide";
    def.maxCols = 20;
    def.numVarCols = 20;
    for (uint16_t i = 0; i < 20; ++i) def.columns.push_back(col("c", ColumnType::Text, i, 510, false, 0, i));
    // Each field fits its column's 510 bytes, but together they need 10200, far more than a page
    // holds. The fields go straight to buildRow, so the refusal has to come from there.
    std::vector<std::optional<Bytes>> fields(20, Bytes(255 * 2, 'x'));
    EXPECT_THROW(buildRow(def, fields), Error);
}

TEST(RowEncode, MemoPayloadCompressesOnlyShortText) {
    ColumnDef memo = col("备注", ColumnType::Memo, 0, 0, false);
    memo.extFlags = 0x01;
    EXPECT_EQ(longValueData(memo, "abc"), (Bytes{0xFF, 0xFE, 'a', 'b', 'c'}));
    // Compressed, this text would take 1027 bytes, yet it is expected in two-byte form: for memos
    // the length decides as well as the saving.
    EXPECT_EQ(longValueData(memo, std::string(1025, 'a')).size(), 2050u);
    ColumnDef ole = col("皮肤", ColumnType::OLE, 0, 0, false);
    EXPECT_EQ(longValueData(ole, Bytes{9, 8}), (Bytes{9, 8}));
    // An OLE column takes bytes only; text is refused, not stored as its characters.
    EXPECT_THROW(longValueData(ole, "text"), Error);
}

}  // namespace
