/*
 * Feeds a Ledger day worths, sales and nightly interest, then reads the results straight from its
 * public fields. Every Ledger test builds its own value, so no state passes between tests. One
 * test writes a filled and an empty Ledger with Text and expects FromText to give equal values
 * back; another expects nothing back from damaged text. The last test covers EndReasonOf, which
 * turns final health and reputation into the reason a game ended.
 */
#include "Model/Ledger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Model::EndReason;
using Model::Ledger;

TEST(LedgerTest, MarkKeepsTheLastWorthOfEachDayAndFillsDaysJumpedOver)
{
    Ledger story;
    story.Mark(1, 100);
    story.Mark(1, 120);
    story.Mark(2, 90);
    // Day d sits at index d - 1. Going from day 2 to day 5 fills days 3 and 4 with the 90 last
    // known, which makes five entries.
    story.Mark(5, -40);
    EXPECT_EQ(story.Worth, (std::vector<int32_t>{120, 90, 90, 90, -40}));
    story.Mark(0, 7);          // before the first day: nothing to draw
    story.Mark(2147483647, 7); // no game is that long: nothing either
    EXPECT_EQ(story.Worth.size(), 5u);
}

TEST(LedgerTest, TheBestSaleIsTheLargestGainAndALossIsNeverIt)
{
    Ledger story;
    story.Sold({3, 10, -50, "蓝牙耳机"});
    EXPECT_FALSE(story.Best);
    story.Sold({4, 5, 300, "网红零食"});
    story.Sold({6, 20, 200, "手机贴膜"});
    story.Sold({7, 1, 300, "游戏主机"}); // a tie keeps the first
    ASSERT_TRUE(story.Best);
    EXPECT_EQ(story.Best->Name, "网红零食");
    EXPECT_EQ(story.Best->Day, 4);
}

TEST(LedgerTest, NightsAddUpAndTheLastIsKeptApart)
{
    Ledger story;
    story.Night(550, 40);
    story.Night(605, 41);
    EXPECT_EQ(story.InterestPaid, 1155);
    EXPECT_EQ(story.InterestEarned, 81);
    EXPECT_EQ(story.LastPaid, 605);
    EXPECT_EQ(story.LastEarned, 41);
}

TEST(LedgerTest, TheTextFormReadsBackToTheSameStory)
{
    Ledger story;
    story.Mark(1, -3500);
    story.Mark(2, 2147483647);
    story.Night(2000000000, 3);
    story.Night(2000000000, 3); // beyond 32 bits in total
    // The blank inside the name checks that a name comes back whole and is not cut at the first
    // space.
    story.Sold({2, 3, 77, "山寨 名牌包"});
    story.End = EndReason::ARREST;
    const auto back = Ledger::FromText(story.Text());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, story);

    const auto empty = Ledger::FromText(Ledger{}.Text());
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, Ledger{});
}

TEST(LedgerTest, TextItDidNotWriteIsRefused)
{
    const Ledger story = [] {
        Ledger s;
        s.Mark(1, 5);
        s.Sold({1, 1, 9, "x"});
        return s;
    }();
    const std::string good = story.Text();
    // FromText must give nothing at all for these, not a Ledger filled up to the point where
    // reading failed.
    for (const std::string& bad :
         {std::string(), std::string("L2 0 0 0 0 -"), std::string("L1 9 0 0 0 -"),
          std::string("L1 0 0 0 3 1 2 -"), std::string("L1 0 0 0 0"),
          std::string("L1 0 0 0 0 - extra"), std::string("L1 0 0 0 0 + 1 2"),
          good.substr(0, good.size() / 2), std::string("L1 0 0 0 999999999 -")})
        EXPECT_FALSE(Ledger::FromText(bad)) << bad;
}

TEST(LedgerTest, AnEndWithoutHealthIsIllnessWithoutReputationArrestElseTheLastDay)
{
    struct Case {
        int32_t hp, reputation;
        EndReason reason;
    };
    // Health is judged first: -3 health with 0 reputation is illness, not arrest. Zero already
    // counts as having none, while 1 and 1 still reach the last day.
    for (const Case& c : {Case{0, 100, EndReason::ILLNESS}, Case{-3, 0, EndReason::ILLNESS},
                          Case{50, 0, EndReason::ARREST}, Case{50, -10, EndReason::ARREST},
                          Case{1, 1, EndReason::LAST_DAY}})
        EXPECT_EQ(Model::EndReasonOf(c.hp, c.reputation), c.reason) << c.hp << " " << c.reputation;
}

} // namespace
