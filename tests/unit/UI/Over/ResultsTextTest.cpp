/*
 * Pins the exact wording that the results card, day card, gain float, report titles and statistics
 * rows make from plain numbers. No screen is opened: values go straight into the text functions
 * and whole strings are compared, so colour tags, full-width marks and the long minus sign must
 * match too. Only the ledger and statistics tests build up state, so the order of their calls
 * matters.
 */
#include "UI/Over/ResultsText.h"
#include "System/StorySystem/StorySystem.h"
#include "UI/Main/ControlGainFloat.h"
#include "UI/Main/DayCardText.h"
#include "UI/Stats/StatsText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ResultsTextTest, TheReasonSaysHowTheGameEnded)
{
    EXPECT_EQ(ResultsText::Reason(Model::EndReason::LAST_DAY), "四十天到了，来看看这一趟的收成。");
    EXPECT_EQ(ResultsText::Reason(Model::EndReason::ILLNESS), "健康耗尽，病倒了，这一趟提前结束。");
    EXPECT_EQ(ResultsText::Reason(Model::EndReason::ARREST), "名声扫地，被抓了，这一趟提前结束。");
}

TEST(ResultsTextTest, TheBestSaleAndTheInterestAreTold)
{
    Model::Ledger story;
    EXPECT_EQ(ResultsText::BestTrade(story), "最赚的一笔：这一趟没有赚钱的买卖");
    story.Sold({12, 30, 45000, "网红零食"});
    EXPECT_EQ(ResultsText::BestTrade(story),
              "最赚的一笔：第12天卖网红零食 30件，赚 <color=#1F7A4A>¥4.5万</color>");
    story.Night(550, 0);
    EXPECT_EQ(ResultsText::Interest(story), "欠款利息共付 <color=#A63A25>¥550</color>");
    // Nights add up in the ledger: 550 + 605 = 1155. The cash part appears now that its sum is no
    // longer zero.
    story.Night(605, 41);
    EXPECT_EQ(ResultsText::Interest(story),
              "欠款利息共付 <color=#A63A25>¥1155</color>，现金利息共得 ¥41");
}

TEST(ResultsTextTest, TheScoreIsColouredByItsSign)
{
    EXPECT_EQ(ResultsText::ScoreColor(1), "#1F7A4A");
    EXPECT_EQ(ResultsText::ScoreColor(0), "#2B2622");
    EXPECT_EQ(ResultsText::ScoreColor(-158302), "#A63A25");
}

TEST(DayCardTextTest, TheNightSaysWhatTheInterestDid)
{
    EXPECT_EQ(DayCardText::Night(550, 40), "这一夜：欠款利息 −¥550，现金利息 +¥40");
    EXPECT_EQ(DayCardText::Night(0, 40), "这一夜：现金利息 +¥40");
    // 22600 is cut to 2.2万, not rounded up to 2.3万.
    EXPECT_EQ(DayCardText::Night(22600, 0), "这一夜：欠款利息 −¥2.2万");
    EXPECT_EQ(DayCardText::Night(0, 0), "这一夜没有利息进出");
}

TEST(GainFloatTest, AGainIsSignedAndColoured)
{
    EXPECT_EQ(ControlGainFloat::Words(120), "<color=#1F7A4A>+¥120</color>");
    EXPECT_EQ(ControlGainFloat::Words(-30), "<color=#A63A25>−¥30</color>");
    EXPECT_EQ(ControlGainFloat::Words(0), "<color=#6E6358>¥0</color>");
}

TEST(StoryNumberTest, ReportsQueuedTogetherAreNumberedALoneOneIsNot)
{
    EXPECT_EQ(StorySystem::Numbered("事件", 1, 1), "事件");
    EXPECT_EQ(StorySystem::Numbered("事件", 1, 3), "事件（1/3）");
    EXPECT_EQ(StorySystem::Numbered("事件", 3, 3), "事件（3/3）");
    // A position outside 1 to the total gets the bare title.
    EXPECT_EQ(StorySystem::Numbered("事件", 4, 3), "事件");
    EXPECT_EQ(StorySystem::Numbered("事件", 0, 3), "事件");
}

TEST(StatsTextTest, RowsSayGamesBestAndAverage)
{
    Model::Statistics stats;
    EXPECT_EQ(StatsText::ByRuleset(stats), "");
    // Ruleset 0 averages (25000 − 5000) / 2 = 10000, shown as 1万; the loss counts as a game
    // played.
    stats.Add(0, -5000);
    stats.Add(0, 25000);
    stats.Add(1, 100);
    EXPECT_EQ(StatsText::ByRuleset(stats),
              "经典：2 局　最好 ¥2.5万　平均 ¥1万\n进阶：1 局　最好 ¥100　平均 ¥100");
    EXPECT_EQ(StatsText::Money(-350), "−¥350");
}

} // namespace
