// The shipped catalogue, played by every bot, must keep the balance the game is tuned
// for. The bounds are a little looser than the tuning's targets, so that a change to the
// game's random draws does not fail here, while an edit of the goods table that makes the
// game trivial (or hopeless, or makes contraband pay always or never) does.

#include "Bots.h"
#include "Simulator.h"
#include "Summary.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

constexpr int Games = 300;

class BalanceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Simulator simulator({FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES});
        for (const std::string& name : Bots::Names()) {
            const auto bot = Bots::Make(name);
            summaries[name] = Summary::Of(name, simulator.PlayMany(*bot, 1, Games));
        }
    }

    static inline std::map<std::string, Summary> summaries;
};

TEST_F(BalanceTest, DoingNothingAlwaysEndsBelowZero)
{
    EXPECT_DOUBLE_EQ(summaries["idle"].belowZeroShare, 1.0);
}

TEST_F(BalanceTest, TheSimpleRuleClearsTheDebtInTheSecondOrThirdWeekAndSometimesFails)
{
    const Summary& greedy = summaries["greedy"];
    ASSERT_TRUE(greedy.clearedDayMedian) << "the simple rule no longer clears the debt";
    EXPECT_GE(*greedy.clearedDayMedian, 11);
    EXPECT_LE(*greedy.clearedDayMedian, 27);
    EXPECT_GE(greedy.belowZeroShare, 0.07);
    EXPECT_LE(greedy.belowZeroShare, 0.35);
}

TEST_F(BalanceTest, SkillPays)
{
    EXPECT_GE(summaries["expert"].scoreP50, 2.5 * summaries["greedy"].scoreP50);
}

TEST_F(BalanceTest, ContrabandIsARiskThatPaysWhenItIsNotCaught)
{
    const Summary& contraband = summaries["contraband"];
    EXPECT_GE(contraband.arrestShare, 0.25);
    ASSERT_TRUE(contraband.scoreP50NotArrested);
    EXPECT_GT(*contraband.scoreP50NotArrested, summaries["greedy"].scoreP50);
}

} // namespace
