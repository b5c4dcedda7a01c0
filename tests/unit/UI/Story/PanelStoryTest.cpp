/*
 * Walks between the title, the story and the main screen by their buttons and watches the game
 * model on the way. Opening the story leaves the model alone; its start button resets it to day 0
 * and opens the main screen, and the next frame moves it to day 1. A test can therefore step in
 * between the press and that frame.
 */
#include "UI/Story/PanelStory.h"

#include "System/ItemSystem/ItemSystem.h"
#include "System/PlayerData.h"
#include "UI/Main/PanelMain.h"
#include "UI/Title/PanelTitle.h"
#include "unit/UI/ScreenFixture.h"

namespace {

using PanelStoryTest = ScreenFixture;

TEST_F(PanelStoryTest, BackToTheTitleAndInAgainChangesNothing)
{
    PlayerData::Game().Day = 9;
    for (int i = 0; i < 3; ++i) {
        Press<PanelTitle>("NewGameButton");
        Frame();
        Press<PanelStory>("CloseButton");
        EXPECT_EQ(Open<PanelStory>(), nullptr);
        ASSERT_NE(Open<PanelTitle>(), nullptr);
        // Lets the reopened title run a frame before the next pass presses its button.
        Frame();
    }
    EXPECT_EQ(PlayerData::Day(), 9);
    EXPECT_EQ(Open<PanelMain>(), nullptr);
}

TEST_F(PanelStoryTest, StartResetsTheModelAndTheMainScreenBeginsDayOne)
{
    PlayerData::Game().Day = 9;
    Press<PanelTitle>("NewGameButton");
    Frame();
    Press<PanelStory>("NewButton");
    EXPECT_EQ(Open<PanelStory>(), nullptr);
    EXPECT_EQ(PlayerData::Day(), 0);
    ASSERT_NE(Open<PanelMain>(), nullptr);
    Frame();
    EXPECT_EQ(PlayerData::Day(), 1);
    EXPECT_EQ(PlayerData::DayMax(), 40);
}

// The story's money line tells the start values of the table and what the first day's
// interest makes of them; a quiet first day (no event) shows exactly those.
TEST_F(PanelStoryTest, TheMoneyLineSaysWhatDayOneShows)
{
    Press<PanelTitle>("NewGameButton");
    Frame();
    // Read before the press, which closes the story.
    const std::string line = TextOf<PanelStory>("Line2");
    Press<PanelStory>("NewButton");
    // Queued after the press and before the frame that begins day 1, so that the day's draws take
    // them: a zero range per item and one more, then three values of 0.5.
    for (size_t i = 0; i <= ItemSystem::Items().size(); ++i)
        eng->GetRandom().ForceRange(0);
    for (int story = 0; story < 3; ++story)
        eng->GetRandom().ForceValue(0.5f);
    Frame();
    ASSERT_EQ(PlayerData::Day(), 1);
    const auto& global = PlayerData::Table().TbGlobal();
    const std::string expected = "如今你兜里只剩" + std::to_string(global.Money()) +
                                 "元，还欠着放贷人" + std::to_string(global.Debt()) +
                                 "元，利息每天一成——明早一睁眼，就是现金" +
                                 std::to_string(PlayerData::Money()) + "元、欠款" +
                                 std::to_string(PlayerData::Debt()) + "元。";
    EXPECT_EQ(line, expected);
    // Without this, interest that changed nothing would let the line match unnoticed.
    EXPECT_NE(PlayerData::Money(), global.Money());
}

} // namespace
