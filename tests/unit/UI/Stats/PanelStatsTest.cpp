/*
 * Puts values into the store under the statistics and guide keys and checks what the game reads
 * from them. The page tests store first, then press the title's button and run a frame before
 * reading texts; the guide test opens no panel.
 */
#include "UI/Stats/PanelStats.h"

#include "System/Data.h"
#include "UI/Guide/PanelGuide.h"
#include "UI/Over/PanelOver.h"
#include "UI/Title/PanelTitle.h"
#include "unit/UI/ScreenFixture.h"

#include <cstdint>
#include <string>

namespace {

using PanelStatsTest = ScreenFixture;

TEST_F(PanelStatsTest, TheTitleOpensTheCountKeptInTheStore)
{
    // Two groups of ruleset, games, best and total close the string: 0 2 -3460 -7894 and 1 1 9000
    // 9000. The overall average is (-7894 + 9000) / 3 = 368.67, shown cut to 368; the classic one
    // is -7894 / 2 = -3947.
    Data::Set(PanelOver::StatisticsKey, std::string("S1 2 0 2 -3460 -7894 1 1 9000 9000"));
    Press<PanelTitle>("StatsButton");
    Frame();
    ASSERT_NE(Open<PanelStats>(), nullptr);
    EXPECT_EQ(TextOf<PanelStats>("Played_Text"), "3");
    EXPECT_EQ(TextOf<PanelStats>("Best_Text"), "¥9000");
    EXPECT_EQ(TextOf<PanelStats>("Average_Text"), "¥368");
    EXPECT_EQ(TextOf<PanelStats>("ByRuleset_Text"),
              "经典：2 局　最好 −¥3460　平均 −¥3947\n进阶：1 局　最好 ¥9000　平均 ¥9000");
}

// A store from another version (or damaged by hand) holds something else under the key:
// the page counts no game instead of failing, and the next score starts the count afresh.
TEST_F(PanelStatsTest, AValueItDidNotWriteCountsAsNoGame)
{
    for (const std::any& odd : {std::any(int32_t{7}), std::any(std::string("S1 1 0")),
                                std::any(std::string("garbage"))}) {
        Data::Set(PanelOver::StatisticsKey, odd);
        Press<PanelTitle>("StatsButton");
        Frame();
        ASSERT_NE(Open<PanelStats>(), nullptr);
        EXPECT_EQ(TextOf<PanelStats>("Played_Text"), "0");
        EXPECT_EQ(TextOf<PanelStats>("ByRuleset_Text"), PanelStats::NoneYet);
        // Closed before the next pass, so that the next value meets a newly opened page.
        Press<PanelStats>("CloseButton");
        Frame();
        EXPECT_EQ(Open<PanelStats>(), nullptr);
    }
}

TEST_F(PanelStatsTest, TheGuideIsDoneOnlyWhenTheStoreSaysSo)
{
    EXPECT_FALSE(PanelGuide::Done());
    // An int32_t 1 does not pass for true: the type held counts as well as the value.
    Data::Set(PanelGuide::DoneKey, int32_t{1});
    EXPECT_FALSE(PanelGuide::Done());
    Data::Set(PanelGuide::DoneKey, true);
    EXPECT_TRUE(PanelGuide::Done());
}

} // namespace
