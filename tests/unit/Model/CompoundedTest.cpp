// The forecast of a debt: each day's interest added as the day step adds it, truncated a
// day at a time, and held at the 32-bit range's end instead of wrapping into a negative.

#include "Model/Rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

namespace {

struct CompoundCase {
    float rate;
    int32_t amount;
    int32_t days;
    int32_t expected;
};

void PrintTo(const CompoundCase& c, std::ostream* os)
{
    *os << c.amount << " at " << c.rate << "% for " << c.days << " days";
}

class CompoundedTest : public ::testing::TestWithParam<CompoundCase> {};

TEST_P(CompoundedTest, AddsEachDaysTruncatedInterest)
{
    const CompoundCase c = GetParam();
    EXPECT_EQ(Model::Rules::Compounded(c.rate, c.amount, c.days), c.expected);
}

constexpr int32_t Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Min = std::numeric_limits<int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    WorkedNumbers, CompoundedTest,
    ::testing::Values(CompoundCase{10.0f, 5000, 0, 5000}, CompoundCase{10.0f, 5000, 1, 5500},
                      CompoundCase{10.0f, 5000, 3, 6655},
                      // 1.5 and 1.6 are cut to 1 each day, not carried over.
                      CompoundCase{10.0f, 15, 2, 17}, CompoundCase{10.0f, 0, 39, 0},
                      CompoundCase{-50.0f, 100, 2, 25}, CompoundCase{10.0f, 5000, -1, 5000},
                      // Past the range the forecast stays at its end; the sum would wrap.
                      CompoundCase{10.0f, 2000000000, 1, Max}, CompoundCase{10.0f, 5000, 400, Max},
                      CompoundCase{10.0f, -2000000000, 1, Min}));

} // namespace
