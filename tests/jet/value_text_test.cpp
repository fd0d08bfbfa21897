// The text form of values that jettool export prints and append reads.
#include <gtest/gtest.h>

#include "store/jet/value_text.h"

namespace {

using jet::ColumnType;
using jet::Value;

// Sets only what the tests vary. The scale matters for Numeric, where it fixes how many decimals
// the parsed value keeps.
jet::Column column(ColumnType type, uint8_t scale = 0) {
    jet::Column c;
    c.name = "c";
    c.type = type;
    c.scale = scale;
    return c;
}

// Currency counts ten-thousandths, so 35000 prints as 3.5 with its trailing zeros dropped;
// INT64_MIN is there because its magnitude does not fit an int64_t. A DateTime counts days from
// 1899-12-30, and a time of exactly midnight is left out: 40884.99999999 is less than a
// millisecond short of the next day, rounds up to it and prints as a bare date.
TEST(ValueText, FormatsEachKind) {
    struct Case {
        Value value;
        std::string text;
    } cases[] = {
        {Value(), ""},
        {Value(true), "1"},
        {Value(int64_t{-42}), "-42"},
        {Value(0.1), "0.1"},
        {Value(444.555), "444.555"},
        {Value(1.0f / 3), "0.33333334"},
        {Value(jet::Currency{35000}), "3.5"},
        {Value(jet::Currency{-1}), "-0.0001"},
        {Value(jet::Currency{INT64_MIN}), "-922337203685477.5808"},
        {Value(jet::Decimal{-1, 0}), "-1"},
        {Value(jet::Decimal{12340, 3}), "12.34"},
        {Value(jet::Currency{0}), "0"},
        {Value(jet::Currency{-120000}), "-12"},
        {Value(jet::Decimal{-5, 28}), "-0.0000000000000000000000000005"},
        {Value(jet::Decimal{-(__int128(1) << 100), 2}), "-12676506002282294014967032053.76"},
        {Value(jet::DateTime{40884.0 + (10 * 3600 + 5 * 60 + 9) / 86400.0}), "2011-12-7 10:05:09"},
        {Value(jet::DateTime{40884.0}), "2011-12-7"},
        {Value(jet::DateTime{40884.5}), "2011-12-7 12:00:00"},
        {Value(jet::DateTime{-1.25}), "1899-12-29 6:00:00"},
        {Value(jet::DateTime{40884.99999999}), "2011-12-8"},
        {Value(jet::Bytes{0x00, 0xAB, 0x10}), "00AB10"},
    };
    for (const Case& c : cases) EXPECT_EQ(jet::formatValue(c.value), c.text);
}

// Rounded to the second by the moment: near midnight before 1899-12-30 the day goes on to
// the next one, as it does after it.
TEST(ValueText, DatesBeforeTheEpochRoundByTheirMoment) {
    // The whole part picks the day and the size of the fraction gives the time forward from that
    // day's midnight, also below zero: -1.75 is day -1, 1899-12-29, plus 0.75 of a day, 18:00. So
    // -3.99999999 is the very end of 1899-12-27 and rounds on to 1899-12-28.
    struct Case {
        double days;
        std::string text;
    } cases[] = {
        {-1.99999988, "1899-12-30"},  // 1899-12-29 23:59:59.99
        {-1.0000001, "1899-12-29"},
        {-2.0000001, "1899-12-28"},
        {-1.5, "1899-12-29 12:00:00"},
        {-1.75, "1899-12-29 18:00:00"},
        {-0.5, "1899-12-30 12:00:00"},
        {-3.99999999, "1899-12-28"},
        {0.99999999, "1899-12-31"},
        {-693593.0, "1-1-1"},
    };
    for (const Case& c : cases) EXPECT_EQ(jet::formatDate(jet::DateTime{c.days}), c.text) << c.days;
    // A whole second just before midnight must survive the trip through a double and not be
    // rounded on to the next day.
    EXPECT_EQ(jet::formatDate(jet::makeDate(1899, 12, 29, 23, 59, 59)), "1899-12-29 23:59:59");
}

TEST(ValueText, ParsesWhatItPrints) {
    // Parsing takes more forms than formatting prints: a plus sign, slashes, a time without
    // seconds, lower-case hex. Empty text is an empty string for a Text column but Null for a
    // Long. For Currency, 12.34564 is 123456.4 ten-thousandths and becomes 123456.
    struct Case {
        ColumnType type;
        std::string text;
        Value value;
    } cases[] = {
        {ColumnType::Boolean, "-1", Value(true)},
        {ColumnType::Boolean, "No", Value(false)},
        {ColumnType::Long, "+17", Value(int64_t{17})},
        {ColumnType::Currency, "3.5", Value(jet::Currency{35000})},
        {ColumnType::Currency, "-0.00005", Value(jet::Currency{-1})},  // rounded half away from zero
        {ColumnType::Currency, "12.34564", Value(jet::Currency{123456})},
        {ColumnType::DateTime, "2011-12-7", Value(jet::DateTime{40884.0})},
        {ColumnType::DateTime, "2011/12/7 12:00", Value(jet::DateTime{40884.5})},
        {ColumnType::DateTime, "1899-12-29 6:00:00", Value(jet::DateTime{-1.25})},
        {ColumnType::Double, "444.555", Value(444.555)},
        {ColumnType::Binary, "00ab10", Value(jet::Bytes{0x00, 0xAB, 0x10})},
        {ColumnType::Text, "", Value(std::string())},
        {ColumnType::Long, "", Value()},
    };
    for (const Case& c : cases) EXPECT_EQ(jet::parseValue(c.text, column(c.type)), c.value) << c.text;
    jet::Guid g;
    // The bytes run 00, 11, 22 up to FF, which shows the order in the text: the first group prints
    // bytes 3 to 0, the next two groups swap their pairs, and the last eight bytes stay in order.
    for (int i = 0; i < 16; ++i) g.bytes[size_t(i)] = uint8_t(i * 17);
    std::string text = jet::formatValue(Value(g));
    EXPECT_EQ(text, "{33221100-5544-7766-8899-AABBCCDDEEFF}");
    EXPECT_EQ(jet::parseValue(text, column(ColumnType::GUID)), Value(g));
    EXPECT_EQ(jet::parseValue("3.14159", column(ColumnType::Numeric, 2)), Value(jet::Decimal{314, 2}));
}

TEST(ValueText, RefusesTextThatIsNotOfTheKind) {
    // Some of these have the right shape and still no value: 2011-2-30 is no day, "abc" has half a
    // byte left over, and the long Currency number is beyond 64 bits even before it is scaled.
    const std::pair<ColumnType, const char*> bad[] = {
        {ColumnType::Long, "12x"},        {ColumnType::Long, "1.5"},          {ColumnType::Currency, "1e3"},
        {ColumnType::DateTime, "2011-2-30"}, {ColumnType::DateTime, "7.12.2011"}, {ColumnType::DateTime, "2011-12-7 25:00"},
        {ColumnType::Boolean, "maybe"},   {ColumnType::Binary, "abc"},        {ColumnType::GUID, "{1234}"},
        {ColumnType::Currency, "99999999999999999999"},
    };
    // The try block is spelled out because the error's kind is checked too, which EXPECT_THROW
    // alone cannot do.
    for (const auto& [type, text] : bad) {
        try {
            jet::parseValue(text, column(type));
            ADD_FAILURE() << text << " accepted";
        } catch (const jet::Error& e) {
            EXPECT_EQ(e.kind(), jet::Error::Kind::Conversion);
        }
    }
}

}  // namespace
