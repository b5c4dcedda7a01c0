// The day's market under the rules: every good priced anew within its band, five or six of
// them traded (all of them when there are fewer), in catalogue order.

#include "Model/Rules.h"
#include "unit/Model/TestRules.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The good a price event of `outcome` hit, or 0.
int32_t HitBy(const Model::Outcome& outcome)
{
    // WithGoods numbers its goods from 1, so a Good of 0 can only mean a report that names none.
    for (const Model::Report& report : outcome.Reports)
        if (report.Good != 0) return report.Good;
    return 0;
}

// Swaps the catalogue of TestRules for `count` goods with ids from 1 and base prices 10, 20, 30
// and so on. Catalogue and InPlay are cleared and filled together, so they stay the same length.
Model::Ruleset WithGoods(int count, int32_t addPrice)
{
    Model::Ruleset rules = TestRules();
    rules.Catalogue.clear();
    rules.InPlay.clear();
    for (int i = 1; i <= count; ++i) {
        Model::Good good;
        good.Id = i;
        good.Name = "g" + std::to_string(i);
        good.BasePrice = 10 * i;
        good.AddPrice = addPrice;
        rules.Catalogue.push_back(good);
        rules.InPlay.push_back(true);
    }
    // Longer than the 300 days the test plays, so the calendar does not end a game first.
    rules.DayMax = 400;
    return rules;
}

struct MarketCase {
    int goods;
    int32_t addPrice;
};

class MarketTest : public ::testing::TestWithParam<MarketCase> {};

TEST_P(MarketTest, EveryGoodIsPricedWithinItsBandAndFiveOrSixAreTraded)
{
    const MarketCase c = GetParam();
    const Model::Ruleset rules = WithGoods(c.goods, c.addPrice);
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Model::Game game = Model::Rules::NewGame(rules, seed);
        for (int day = 0; day < 300 && !game.Over; ++day) {
            const Model::Outcome outcome =
                Model::Rules::Apply(game, rules, Model::Action::Travel());
            ASSERT_TRUE(outcome.Taken());
            const int32_t hit = HitBy(outcome);
            int traded = 0;
            for (const Model::Good& good : *game.Goods) {
                traded += good.Sellable ? 1 : 0;
                // An event may push its good's price out of the band. The good is skipped only
                // after it was counted as traded.
                if (good.Id == hit) continue;
                EXPECT_GE(good.Price, good.BasePrice);
                // The upper end is excluded: base 30 with AddPrice 5 allows 30 to 34. An AddPrice
                // of 0 or 1 leaves the base price alone, and the max keeps the band from being
                // empty.
                EXPECT_LT(good.Price, good.BasePrice + std::max(good.AddPrice, 1));
            }
            if (c.goods <= 5)
                EXPECT_EQ(traded, c.goods);
            else
                EXPECT_TRUE(traded == 5 || traded == 6) << traded;
            while (!game.Reports->empty())
                Model::Rules::Apply(game, rules, Model::Action::Of(Model::ActionKind::READ));
            // Full health again after each trip, so that lost health does not build up and end the
            // game early.
            game.HP = rules.FullHP;
        }
        if (HasFailure()) return;
    }
}

// Three to five goods must all be traded; six is the smallest catalogue where some may be left
// out.
INSTANTIATE_TEST_SUITE_P(Catalogues, MarketTest,
                         ::testing::Values(MarketCase{3, 5}, MarketCase{5, 5}, MarketCase{6, 5},
                                           MarketCase{10, 5}, MarketCase{10, 1}, MarketCase{4, 0}));

} // namespace
