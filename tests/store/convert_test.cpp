// Cell text into typed fields and back.
#include <gtest/gtest.h>

#include "store/convert.h"
#include "store/date_text.h"

namespace {

// Builds a column without a database. For Text the length is in bytes at two per character, so 20
// leaves room for ten characters.
jet::Column column(jet::ColumnType type, uint16_t length = 0) {
    jet::Column c;
    c.name = "字段";
    c.type = type;
    c.length = length;
    return c;
}

TEST(Convert, TextIntoEveryKindAndBack) {
    using T = jet::ColumnType;
    // Each case holds the type, the text typed and the text read back. Dates lose padding and
    // surrounding blanks, and a time is shown only when one was given. Currency keeps four
    // decimals, so 3.14159 becomes 3.1416, and its largest value is 2^63 - 1 ten-thousandths. Text
    // keeps its blanks, whereas blank input for a number or a date converts to an empty value
    // instead of being refused.
    const std::vector<std::tuple<T, std::string, std::string>> cases = {
        {T::DateTime, "2011-12-7", "2011-12-7"},
        {T::DateTime, " 2011/12/7 ", "2011-12-7"},
        {T::DateTime, "2011-2-28 8:05", "2011-2-28 8:05:00"},
        {T::DateTime, "2012-02-29 23:59:59", "2012-2-29 23:59:59"},
        {T::Currency, "12.5", "12.5"},
        {T::Currency, "-0.0001", "-0.0001"},
        {T::Currency, "0.1", "0.1"},
        {T::Currency, "1e3", "1000"},
        {T::Currency, "+3.14159", "3.1416"},
        {T::Currency, "922337203685477.5807", "922337203685477.5807"},
        {T::Long, "42", "42"},
        {T::Long, "2.5", "2"},
        {T::Long, "-7e2", "-700"},
        {T::Integer, "32767", "32767"},
        {T::Byte, "255", "255"},
        {T::Double, "0.1", "0.1"},
        {T::Double, ".5", "0.5"},
        {T::Single, "0.1", "0.1"},
        {T::Boolean, "True", "1"},
        {T::Boolean, "false", "0"},
        {T::Boolean, "-1", "1"},
        {T::Boolean, "0", "0"},
        {T::Text, "  中文 ", "  中文 "},
        {T::Long, "", ""},
        {T::DateTime, " ", ""},
    };
    for (const auto& [type, text, back] : cases) {
        auto value = store::valueFromText(text, column(type, 100));
        // Must stop the test here, because the next line dereferences the optional.
        ASSERT_TRUE(value) << text;
        EXPECT_EQ(store::valueText(*value), back) << text;
    }
}

TEST(Convert, TextThatDoesNotConvertIsRefusedWithTableFieldAndValue) {
    using T = jet::ColumnType;
    // Several cases sit just beyond a limit: 2011 has no 29 February, 3000000000 exceeds a 32-bit
    // Long, 40000 exceeds 32767, a Byte has no sign, and eleven characters do not fit the 20-byte
    // column used below.
    const std::vector<std::pair<T, std::string>> cases = {
        {T::DateTime, "2011-13-1"}, {T::DateTime, "2011-2-29"}, {T::DateTime, "7/12"}, {T::DateTime, "明天"},
        {T::DateTime, "2011-1-1 25:00"}, {T::Currency, "12,5"}, {T::Currency, "1.2.3"}, {T::Currency, "abc"},
        {T::Currency, "1e30"}, {T::Long, "3000000000"}, {T::Integer, "40000"}, {T::Byte, "-1"},
        {T::Double, "1e999"}, {T::Boolean, "maybe"}, {T::OLE, "0102"}, {T::Text, std::string(11, 'x')},
        {T::Currency, "5元"},
    };
    for (const auto& [type, text] : cases) {
        EXPECT_FALSE(store::valueFromText(text, column(type, 20))) << text;
    }
    // convertText reports the same refusal by throwing, with a message that names the value,
    // field, type and table.
    try {
        store::convertText("abc", column(T::Currency), "zcb");
        FAIL();
    } catch (const jet::Error& e) {
        EXPECT_EQ(e.kind(), jet::Error::Kind::Conversion);
        EXPECT_EQ(std::string(e.what()), "cannot store \"abc\" in field 字段 (Currency) of table zcb");
    }
}

TEST(Convert, ValuesOfOtherKindsMoveExactly) {
    using T = jet::ColumnType;
    // Currency is scaled by 10000, so 3 becomes 30000, and 25000 read as a Double is 2.5. True
    // turns into -1 in a number field. Null stays null, while bytes into a Long and 70000 into a
    // 16-bit Integer throw.
    EXPECT_EQ(store::coerceValue(jet::Value(3), column(T::Currency), "t"), jet::Value(jet::Currency{30000}));
    EXPECT_EQ(store::coerceValue(jet::Value(0.1), column(T::Currency), "t"), jet::Value(jet::Currency{1000}));
    EXPECT_EQ(store::coerceValue(jet::Value(7), column(T::Text, 10), "t"), jet::Value("7"));
    EXPECT_EQ(store::coerceValue(jet::Value(true), column(T::Long), "t"), jet::Value(-1));
    EXPECT_EQ(store::coerceValue(jet::Value(jet::Currency{25000}), column(T::Double), "t"), jet::Value(2.5));
    EXPECT_EQ(store::coerceValue(jet::Value(), column(T::Long), "t"), jet::Value());
    EXPECT_THROW(store::coerceValue(jet::Value(jet::Bytes{1}), column(T::Long), "t"), jet::Error);
    EXPECT_THROW(store::coerceValue(jet::Value(70000), column(T::Integer), "t"), jet::Error);
}

TEST(Convert, NumberOfAFieldOfEveryNumericKind) {
    // Null, text and booleans give no number, even text that looks like one, such as "12". The
    // Decimal carries its scale: 12345 with scale 2 is 123.45.
    const std::vector<std::pair<jet::Value, std::optional<double>>> cases = {
        {jet::Value(jet::Currency{12345}), 1.2345},
        {jet::Value(jet::Currency{-5000}), -0.5},
        {jet::Value(jet::Decimal{12345, 2}), 123.45},
        {jet::Value(2.5), 2.5},
        {jet::Value(0.25f), 0.25},
        {jet::Value(-7), -7.0},
        {jet::Value(), std::nullopt},
        {jet::Value("12"), std::nullopt},
        {jet::Value(true), std::nullopt},
    };
    for (const auto& [value, number] : cases) EXPECT_EQ(store::numberOf(value), number) << store::valueText(value);
}

}  // namespace
