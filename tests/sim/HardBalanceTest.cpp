// The harder ruleset on the shipped catalogue, played by the simple rules a newcomer might
// find and by the strongest policy the harness's search found (fortydays-sim --balance
// --ruleset hard prints it): the simple rules must struggle, skill must pay several times
// over, every decision of the strong play must matter, and no seed may be lost whatever
// one does. The full search runs in the tool; here its result is played on fewer seeds.

#include "Balance.h"
#include "Summary.h"

#include "Model/HardRules.h"
#include "Model/RulesetFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int Games = 500;
constexpr uint64_t FirstSeed = 1;

// Found by the tool's search (40 iterations of 64 policies on seeds 1000001-1000300).
constexpr const char* BestPolicy =
    "buy_below=0.6409 sell_above=0.3331 min_gain=0.03889 repay_cover=7.152 repay_day=25.23 "
    "rent_cash=43.99 heal_below=44.14 contraband=4.31 station_sell=0.5698 "
    "station_buy=0.6024 spend_share=1 dump_days=0.6989 load_cap=161.7 borrow_until=20.57";

class HardBalanceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        rules = Model::HardRules::Make(
            Model::RulesetFiles::Load({FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES}));
        survivable.assign(Games, false);
        int32_t bestMedian = 0;
        bool first = true;
        for (const Balance::Named& rule : Balance::Sweep(rules)) {
            auto results = Balance::Play(rules, rule.policy, FirstSeed, Games);
            for (size_t g = 0; g < results.size(); ++g)
                if (results[g].score >= 0) survivable[g] = true;
            const int32_t median = Balance::Median(results);
            if (first || median > bestMedian) {
                first = false;
                bestMedian = median;
                bestRuleName = rule.name;
                bestRule = std::move(results);
            }
        }
        best = Policy::Parse(BestPolicy, Policy{});
        bestResults = Balance::Play(rules, best, FirstSeed, Games);
    }

    static inline Model::Ruleset rules;
    static inline std::vector<bool> survivable;
    static inline std::string bestRuleName;
    static inline std::vector<GameResult> bestRule;
    static inline Policy best;
    static inline std::vector<GameResult> bestResults;
};

TEST_F(HardBalanceTest, TheBestSimpleRuleCoversItsDebtInTheSecondWeekOrLaterAndOftenFails)
{
    const auto covered = Balance::CoveredDayMedian(bestRule);
    ASSERT_TRUE(covered) << bestRuleName << " covers its debt in fewer than half of the games";
    EXPECT_GE(*covered, 12) << bestRuleName;
    EXPECT_GE(Summary::Of(bestRuleName, bestRule).belowZeroShare, 0.10) << bestRuleName;
}

TEST_F(HardBalanceTest, TheStrongPlayScoresThreeTimesTheBestSimpleRule)
{
    const int32_t simple = Balance::Median(bestRule);
    ASSERT_GT(simple, 0) << bestRuleName;
    EXPECT_GE(Balance::Median(bestResults), 3 * static_cast<int64_t>(simple)) << bestRuleName;
}

TEST_F(HardBalanceTest, TakingAnyOneDecisionAwayFromTheStrongPlayChangesItsMedian)
{
    const double median = Balance::Median(bestResults);
    ASSERT_GT(median, 0);
    for (const Balance::Named& ablation : Balance::Ablations(best)) {
        const double changed =
            Balance::Median(Balance::Play(rules, ablation.policy, FirstSeed, Games));
        EXPECT_GE(std::fabs(changed - median) / median, 0.05)
            << ablation.name << ": " << changed << " against " << median;
    }
}

TEST_F(HardBalanceTest, SomeSimpleRuleEndsAtZeroOrAboveOnEverySeed)
{
    for (size_t g = 0; g < survivable.size(); ++g)
        EXPECT_TRUE(survivable[g]) << "seed " << FirstSeed + g;
}

// Seeds beyond the ones above whose start sinks every simple rule on the next-station
// route; read the other way, the line lets some rule win each.
TEST_F(HardBalanceTest, SeedsLostOnTheFixedRouteAreWonBySomeSimpleRule)
{
    for (const uint64_t seed : {1891, 2805, 3007, 3815, 3980, 4137, 4472}) {
        bool won = false;
        for (const Balance::Named& rule : Balance::Sweep(rules))
            won = won || Balance::Play(rules, rule.policy, seed, 1).front().score >= 0;
        EXPECT_TRUE(won) << "seed " << seed;
    }
}

} // namespace
