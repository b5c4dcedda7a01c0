/*
 * Checks the figures quoted for a trade before it is made: total, bonus, gain, cash, load and
 * average cost. Each case fills an Item with a price and a holding, asks TradeQuote::Of for the
 * quote and compares the fields.
 */
#include "System/TradeQuote.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct QuoteCase {
    const char* name;
    bool isBuy;
    int32_t price, cost, held, count, money;
    int32_t total, bonus, gain, cashAfter;
    bool atLoss;
};

void PrintTo(const QuoteCase& c, std::ostream* os)
{
    *os << c.name;
}

class TradeQuotes : public ::testing::TestWithParam<QuoteCase> {};

// The load starts at 30 units in every case.
TEST_P(TradeQuotes, TotalBonusGainAndCashAfter)
{
    const QuoteCase& c = GetParam();
    Item item;
    item.Price = c.price;
    // Hold takes the cost of the whole holding, not of one unit, hence the product, widened to 64
    // bits before multiplying.
    item.Hold(c.held, int64_t{c.held} * c.cost);
    const TradeQuote q = TradeQuote::Of(item, c.isBuy, c.count, c.money, 30);
    EXPECT_EQ(q.total, c.total);
    EXPECT_EQ(q.bonus, c.bonus);
    EXPECT_EQ(q.gain, c.gain);
    EXPECT_EQ(q.cashAfter, c.cashAfter);
    EXPECT_EQ(q.atLoss, c.atLoss);
    EXPECT_EQ(q.loadAfter, c.isBuy ? 30 + c.count : 30 - c.count);
}

// The profitable sale brings 5 x 150 = 750 plus a bonus of 5 x 40 = 200, so 950 in total; less the
// cost of 550 the gain is 400.
INSTANTIATE_TEST_SUITE_P(
    TradeQuote, TradeQuotes,
    ::testing::Values(
        QuoteCase{"buy ten", true, 24, 0, 0, 10, 2040, 240, 0, 0, 1800, false},
        QuoteCase{"buy beyond the cash floors at 0", true, 30, 0, 0, 2, 50, 60, 0, 0, 0, false},
        QuoteCase{"sale at a profit pays the margin twice", false, 150, 110, 15, 5, 100, 950, 200,
                  400, 1050, false},
        QuoteCase{"sale at cost pays the price", false, 50, 50, 4, 4, 0, 200, 0, 0, 200, false},
        QuoteCase{"sale at a loss pays the plain price", false, 90, 110, 10, 5, 0, 450, 0, -100,
                  450, true},
        QuoteCase{"a sale of nothing", false, 40, 10, 2, 0, 500, 0, 0, 0, 500, false}),
    [](const auto& info) {
        // GoogleTest allows no spaces in parameter names.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(TradeQuote, APurchaseAveragesTheCostOverTheWholeHolding)
{
    Item item;
    item.Price = 7;
    item.Hold(3, 30);
    // (30 + 2 x 7) / 5 is 8.8, cut to 8.
    EXPECT_EQ(TradeQuote::Of(item, true, 2, 100, 3).costAfter, 8);
    // A stale cost must not count once nothing is held.
    item.Cost = 999;
    item.Hold(0, 0);
    EXPECT_EQ(TradeQuote::Of(item, true, 1, 100, 0).costAfter, 7);
}

} // namespace
