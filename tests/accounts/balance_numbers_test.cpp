// The arithmetic of the balance columns: a cell's text read as a number, a result written as
// the balance cells show it, and the borrow/lend balance worked out from a row.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "accounts/balance_numbers.h"

namespace accounts {
namespace {

// Blanks, tabs and line feeds are skipped even between digits, so "1\t0\n0" is 100, while a comma
// or carriage return ends the number. An exponent counts only when digits follow it: "1e+" is 1.
// Text without a leading number gives 0.
TEST(CellNumber, ReadsTheNumberAtTheStartOfTheText) {
    const std::pair<const char*, double> cases[] = {
        {"1000", 1000},        {" 1200", 1200},      {"-150", -150},       {"+7", 7},
        {"1,000", 1},          {"1 000", 1000},      {"1\t0\n0", 100},     {" - 5", -5},
        {"", 0},               {"abc", 0},           {"元", 0},            {"12元", 12},
        {".5", 0.5},           {"5.", 5},            {".", 0},             {"-", 0},
        {"1.2.3", 1.2},        {"1e3", 1000},        {"1 E -2", 0.01},     {"2.5E+2", 250},
        {"1e", 1},             {"1e+", 1},           {"1ex", 1},           {"e5", 0},
        {"0012", 12},          {"1\r2", 1},          {"１２", 0},          {"3+4", 3},
        {"1E-05", 1e-5},       {" 1E+15", 1e15},     {"1e-400", 0},        {"0.0001e-400", 0},
    };
    // Equality is exact here, with no tolerance. The texts are UTF-8 because of 元 and the
    // full-width digits.
    for (const auto& [text, value] : cases) EXPECT_EQ(cellNumber(QString::fromUtf8(text)), value) << text;
}

TEST(CellNumber, TooLargeANumberIsAnInfinityOfItsSign) {
    EXPECT_EQ(cellNumber("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(cellNumber("-1e400"), -std::numeric_limits<double>::infinity());
    // A 1 followed by 400 zeros goes beyond the range of double without any exponent being
    // written.
    EXPECT_EQ(cellNumber("1" + QString(400, u'0')), std::numeric_limits<double>::infinity());
}

// Zero and positive results start with a blank where negative ones have the minus. The switch to
// an exponent follows rounding to fifteen digits: 999999999999999 stays plain, while
// 999999999999999.9 rounds up to 1E+15. At the small end .0001 and .000123456 stay plain and
// 0.00001 becomes 1E-05.
TEST(NumberText, FifteenDigitsBlankOrMinusAndTheExponentFormAtBothEnds) {
    const std::pair<double, const char*> cases[] = {
        {1200, " 1200"},
        {1150, " 1150"},
        {0, " 0"},
        {-0.0, " 0"},
        {-150, "-150"},
        {0.5, " .5"},
        {-0.5, "-.5"},
        {1200.25, " 1200.25"},
        {0.1 + 0.2, " .3"},
        {1.0 / 3, " .333333333333333"},
        {-2.0 / 3, "-.666666666666667"},
        {123456789012345, " 123456789012345"},
        {999999999999999, " 999999999999999"},
        {999999999999999.9, " 1E+15"},
        {1e15, " 1E+15"},
        {-1234567890123456, "-1.23456789012346E+15"},
        {1.5e20, " 1.5E+20"},
        {1e100, " 1E+100"},
        {0.0001, " .0001"},
        {0.000123456, " .000123456"},
        {0.00001, " 1E-05"},
        {-0.0000123, "-1.23E-05"},
        {1e-300, " 1E-300"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(numberText(value), QString::fromLatin1(text)) << value;
}

TEST(NumberText, NothingForAResultBeyondDoublePrecision) {
    EXPECT_EQ(numberText(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(numberText(-std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(numberText(std::nan("")), std::nullopt);
}

// Every text written reads back as the number it shows.
TEST(NumberText, ReadsBackAsTheSameNumber) {
    // These values need no more than fifteen significant digits, so writing them loses nothing;
    // 1.0 / 3 would not come back the same.
    for (double value : {1200.0, -150.0, 0.5, 1e15, -1.5e-5, 123.456, 1e300})
        EXPECT_DOUBLE_EQ(cellNumber(*numberText(value)), value) << value;
}

// Both texts are read by the rules of cellNumber: "1,000" less "1 000" is 1 - 1000, hence -999.
// Empty or unreadable text counts as 0, and repaying more than the amount gives a negative
// balance.
TEST(LoanBalance, TheAmountLessWhatHasBeenRepaid) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"500", "100", " 400"},     {"500", "", " 500"},     {"", "", " 0"},
        {"100", "250", "-150"},     {"0.5", "0", " .5"},     {"1,000", "1 000", "-999"},
        {"abc", "20", "-20"},       {" 1200", "200.5", " 999.5"}, {"1e15", "0", " 1E+15"},
    };
    for (const auto& [amount, repaid, balance] : cases)
        EXPECT_EQ(loanBalanceText(QString::fromUtf8(amount), QString::fromUtf8(repaid)), QString::fromUtf8(balance))
            << amount << " - " << repaid;
    // The amount reads as infinity, and taking 0 away leaves it infinite, so there is no text to
    // show.
    EXPECT_EQ(loanBalanceText("1e400", "0"), std::nullopt);
}

}  // namespace
}  // namespace accounts
