/*
 * Adds final scores to Statistics under a ruleset number and checks the row kept for each ruleset,
 * the sum over all rows and the text form. The last test is separate: it covers OpeningPurchase,
 * which proposes how many units a purchase starts at.
 */
#include "Model/Statistics.h"
#include "Model/TradeOpening.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Model::Statistics;

TEST(StatisticsTest, ScoresAreSummedByRulesetAndAllTogether)
{
    Statistics stats;
    stats.Add(0, -5000);
    stats.Add(1, 120000);
    stats.Add(0, -1000);
    stats.Add(0, 3001);
    ASSERT_EQ(stats.Rows.size(), 2u);
    // Three games of ruleset 0: the best is 3001 and the total -5000 - 1000 + 3001 = -2999.
    EXPECT_EQ(stats.Rows[0], (Statistics::Row{0, 3, 3001, -2999}));
    // -2999 / 3 is cut towards zero, giving -999 and not -1000.
    EXPECT_EQ(stats.Rows[0].Average(), -999);
    EXPECT_EQ(stats.Rows[1].Best, 120000);
    const Statistics::Row all = stats.All();
    EXPECT_EQ(all.Played, 4);
    EXPECT_EQ(all.Best, 120000);
    EXPECT_EQ(all.Average(), (120000 - 2999) / 4);
    // With no games played the average is 0, with no division by zero.
    EXPECT_EQ(Statistics{}.All().Average(), 0);
}

// Only negative scores: the best is the least bad, not 0.
TEST(StatisticsTest, TheBestOfLossesIsTheSmallestLoss)
{
    Statistics stats;
    stats.Add(0, -9000);
    stats.Add(0, -300);
    EXPECT_EQ(stats.Rows[0].Best, -300);
    EXPECT_EQ(stats.All().Best, -300);
}

TEST(StatisticsTest, TotalsBeyondThirtyTwoBitsKeepTheirAverage)
{
    Statistics stats;
    for (int i = 0; i < 4; ++i)
        stats.Add(0, 2000000000);
    // Four times 2000000000 does not fit in 32 bits, though each score and the average do.
    EXPECT_EQ(stats.Rows[0].Total, 8000000000);
    EXPECT_EQ(stats.Rows[0].Average(), 2000000000);
    const auto back = Statistics::FromText(stats.Text());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, stats);
}

TEST(StatisticsTest, TextItDidNotWriteIsRefused)
{
    for (const std::string bad : {"", "S2 0", "S1", "S1 1 0 1 2", "S1 1 0 -1 2 3", "S1 0 x",
                                  "S1 2 0 1 2 3", "S1 99999 0 1 2 3"})
        EXPECT_FALSE(Statistics::FromText(bad)) << bad;
    // A text without rows is valid as long as its 0 is there; the bare "S1" above is refused.
    EXPECT_TRUE(Statistics::FromText("S1 0"));
}

TEST(TradeOpeningTest, APurchaseOpensAtAQuarterOfTheMostAndAtLeastOne)
{
    struct Case {
        int32_t most, opening;
    };
    // The quarter is rounded down, so 7 gives 1 and 145 gives 36. From 1 to 3 it is raised to 1,
    // and with nothing affordable it stays 0.
    for (const Case& c : {Case{0, 0}, Case{-5, 0}, Case{1, 1}, Case{3, 1}, Case{4, 1}, Case{7, 1},
                          Case{8, 2}, Case{100, 25}, Case{145, 36}})
        EXPECT_EQ(Model::OpeningPurchase(c.most), c.opening) << c.most;
}

} // namespace
