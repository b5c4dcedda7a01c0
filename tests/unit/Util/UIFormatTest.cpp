/*
 * Covers the conversions between numbers and interface text: strict integer parsing, percentages
 * and slider values. Parsing yields either a 32-bit value or nothing, so callers can tell bad
 * input from zero.
 */
#include "Util/UIFormat.h"

#include <gtest/gtest.h>

#include <optional>

#include <ostream>

namespace {

struct ParseCase {
    const char* text;
    std::optional<int32_t> value;
};

// Test names and failures show the case, not its bytes.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class UIFormatParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(UIFormatParseTest, ReadsA32BitDecimalOrNothing)
{
    EXPECT_EQ(UIFormat::ParseInt(GetParam().text), GetParam().value) << GetParam().text;
}

// One sign and surrounding spaces are accepted, but trailing letters and full-width digits are
// not. Both 32-bit limits parse, and one above the maximum gives nothing instead of wrapping. The
// minimum is written as a subtraction because 2147483648 does not fit a 32-bit int literal.
INSTANTIATE_TEST_SUITE_P(
    Texts, UIFormatParseTest,
    ::testing::Values(ParseCase{"15", 15}, ParseCase{"-3", -3}, ParseCase{"+8", 8},
                      ParseCase{" 42 ", 42}, ParseCase{"007", 7}, ParseCase{"", std::nullopt},
                      ParseCase{"-", std::nullopt}, ParseCase{"+", std::nullopt},
                      ParseCase{"--1", std::nullopt}, ParseCase{"+-1", std::nullopt},
                      ParseCase{"1a", std::nullopt}, ParseCase{"１２", std::nullopt},
                      ParseCase{"2147483647", 2147483647},
                      ParseCase{"-2147483648", -2147483647 - 1},
                      ParseCase{"2147483648", std::nullopt},
                      ParseCase{"99999999999999999999", std::nullopt}));

TEST(UIFormatTest, RatesHaveOneDecimalAndAPercentSign)
{
    // The argument is already in percent, so 2.0 prints as 2.0% and is not multiplied by 100.
    EXPECT_EQ(UIFormat::Percent(2.0f), "2.0%");
    EXPECT_EQ(UIFormat::Percent(10.0f), "10.0%");
    EXPECT_EQ(UIFormat::Percent(-0.5f), "-0.5%");
    EXPECT_EQ(UIFormat::Percent(12.5f), "12.5%");
}

TEST(UIFormatTest, SliderValuesPrintWholeWithoutDecimalsOrExponent)
{
    EXPECT_EQ(UIFormat::Shortest(7.0f), "7");
    EXPECT_EQ(UIFormat::Shortest(0.0f), "0");
    // A million is large enough for default float formatting to switch to an exponent, which would
    // be unreadable beside a slider.
    EXPECT_EQ(UIFormat::Shortest(1000000.0f), "1000000");
    EXPECT_EQ(UIFormat::Shortest(2.5f), "2.5");
}

} // namespace
