/*
 * Checks the figures drawn from lists of game results, and the plot's axis, on inputs small enough
 * to work out by hand. The percentile cases fix the nearest-rank rule, and the medians expected of
 * a Summary follow the same rule. Game builds the results those summaries are made from.
 */
#include "Summary.h"
#include "SvgPlot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace {

struct PercentileCase {
    const char* name;
    std::vector<int32_t> values;
    double p;
    std::optional<int32_t> expected;
};

// The case's name, not its bytes, in the test's listing and failures.
void PrintTo(const PercentileCase& c, std::ostream* os)
{
    *os << c.name;
}

class PercentileTest : public ::testing::TestWithParam<PercentileCase> {};

TEST_P(PercentileTest, NearestRank)
{
    EXPECT_EQ(Summary::Percentile(GetParam().values, GetParam().p), GetParam().expected);
}

// The rank is p percent of the count, rounded up: the median of four values is the 2nd smallest,
// 20, and the tenth percentile of three has rank 0.3, so the 1st, -100.
INSTANTIATE_TEST_SUITE_P(
    Cases, PercentileTest,
    ::testing::Values(PercentileCase{"Empty", {}, 50, std::nullopt},
                      PercentileCase{"One", {7}, 10, 7},
                      PercentileCase{"MedianOfFourIsTheSecond", {40, 10, 30, 20}, 50, 20},
                      PercentileCase{"MedianOfFiveIsTheMiddle", {5, 1, 4, 2, 3}, 50, 3},
                      PercentileCase{
                          "TenthOfTenIsTheSmallest", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 10, 0},
                      PercentileCase{"NinetiethOfTen", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 90, 8},
                      PercentileCase{"NegativesSortBelow", {-5, 3, -100}, 10, -100}),
    [](const auto& info) { return std::string(info.param.name); });

GameResult Game(int32_t score, std::optional<int32_t> cleared, Ending ending = Ending::LAST_DAY)
{
    GameResult r;
    r.score = score;
    r.debtClearedDay = cleared;
    r.ending = ending;
    return r;
}

TEST(SummaryTest, CountsEndingsAndSharesOverAllGames)
{
    const Summary s = Summary::Of("x", {Game(-10, std::nullopt, Ending::ARREST), Game(50, 3),
                                        Game(0, 9, Ending::HEALTH), Game(200, 4)});
    EXPECT_EQ(s.games, 4);
    EXPECT_DOUBLE_EQ(s.belowZeroShare, 0.25); // a score of 0 is not below zero
    EXPECT_DOUBLE_EQ(s.arrestShare, 0.25);
    EXPECT_DOUBLE_EQ(s.healthShare, 0.25);
    EXPECT_DOUBLE_EQ(s.clearedShare, 0.75);
    // A game that never cleared its debt ranks after every day: in 3, 4, 9, never, rank 2 is day
    // 4.
    EXPECT_EQ(s.clearedDayMedian, 4);
    EXPECT_EQ(s.scoreP50, 0);
    // Without the arrested game the scores are 0, 50 and 200, so the median moves from 0 to 50.
    EXPECT_EQ(s.scoreP50NotArrested, 50);
}

TEST(SummaryTest, DebtNeverClearedInHalfTheGamesHasNoMedianDay)
{
    const Summary s = Summary::Of("x", {Game(1, 2), Game(1, std::nullopt)});
    EXPECT_EQ(s.clearedDayMedian, 2);
    const Summary worse =
        Summary::Of("x", {Game(1, 2), Game(1, std::nullopt), Game(1, std::nullopt)});
    // Rank 2 of 2, never, never falls on a game without a day; a median over the cleared games
    // alone would still say 2.
    EXPECT_EQ(worse.clearedDayMedian, std::nullopt);
}

TEST(SummaryTest, AllArrestedHasNoMedianOfTheOthers)
{
    EXPECT_EQ(Summary::Of("x", {Game(5, 1, Ending::ARREST)}).scoreP50NotArrested, std::nullopt);
}

TEST(SvgPlotTest, AxisIsSignedLogarithmicAndMonotonic)
{
    EXPECT_DOUBLE_EQ(SvgPlot::Axis(0), 0);
    EXPECT_DOUBLE_EQ(SvgPlot::Axis(1000), 1);
    // From 1000 on, each factor of ten adds one unit: 100000 is two factors past 1000, so 1 + 2 =
    // 3.
    EXPECT_DOUBLE_EQ(SvgPlot::Axis(100000), 3);
    EXPECT_DOUBLE_EQ(SvgPlot::Axis(-10000), -2);
    // Neighbours on both sides of -1000, 0 and 1000 would show a step back or a flat stretch
    // there.
    const std::vector<double> rising{-1e8, -1e6, -5000, -1001, -1000, -999, -1,
                                     0,    1,    999,   1000,  1001,  1e6,  1e8};
    for (size_t i = 1; i < rising.size(); ++i)
        EXPECT_LT(SvgPlot::Axis(rising[i - 1]), SvgPlot::Axis(rising[i])) << rising[i];
}

} // namespace
