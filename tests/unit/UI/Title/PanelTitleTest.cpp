/*
 * Checks what the title shows after start-up and where its buttons lead. The story replaces the
 * title, while the leaderboard and the settings open above it and leave its buttons within reach
 * of the test. Presses take effect at once, so no test here runs a frame.
 */
#include "UI/Title/PanelTitle.h"

#include "UI/Config/PanelConfig.h"
#include "UI/Rank/PanelRank.h"
#include "UI/Story/PanelStory.h"
#include "unit/UI/ScreenFixture.h"

namespace {

using PanelTitleTest = ScreenFixture;

TEST_F(PanelTitleTest, TheApplicationStartsOnTheTitleWithTheTestButtonHidden)
{
    ASSERT_NE(Open<PanelTitle>(), nullptr);
    // These must be visible, which takes active parents too; for the hidden test button its own
    // flag is enough.
    for (const char* name : {"NewGameButton", "RankButton", "OptionsButton", "ExitButton"})
        EXPECT_TRUE(Util::FindName(&Open<PanelTitle>()->Object(), name)->ActiveInHierarchy())
            << name;
    EXPECT_FALSE(Util::FindName(&Open<PanelTitle>()->Object(), "TestButton")->ActiveSelf());
}

TEST_F(PanelTitleTest, NewGameLeavesTheTitleForTheStoryWithoutStartingAGame)
{
    // A day no new game would have, so a reset by the press would show.
    PlayerData::Game().Day = 17;
    Press<PanelTitle>("NewGameButton");
    EXPECT_EQ(Open<PanelTitle>(), nullptr);
    EXPECT_NE(Open<PanelStory>(), nullptr);
    EXPECT_EQ(PlayerData::Day(), 17);
}

TEST_F(PanelTitleTest, LeaderboardAndSettingsOpenAboveTheTitleOnce)
{
    Press<PanelTitle>("RankButton");
    PanelRank* rank = Open<PanelRank>();
    ASSERT_NE(rank, nullptr);
    // The same pointer afterwards means that the second press made no second panel.
    Press<PanelTitle>("RankButton");
    EXPECT_EQ(Open<PanelRank>(), rank);
    Press<PanelTitle>("OptionsButton");
    EXPECT_NE(Open<PanelConfig>(), nullptr);
    EXPECT_NE(Open<PanelTitle>(), nullptr);
}

TEST_F(PanelTitleTest, ExitQuitsTheApplication)
{
    Press<PanelTitle>("ExitButton");
    // The press records a request and leaves the engine alive, so the fixture can still shut it
    // down.
    EXPECT_TRUE(eng->QuitRequested());
}

} // namespace
