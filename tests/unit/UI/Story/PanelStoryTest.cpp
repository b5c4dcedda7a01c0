#include "UI/Story/PanelStory.h"

#include "UI/Main/PanelMain.h"
#include "UI/Title/PanelTitle.h"
#include "unit/UI/ScreenFixture.h"

namespace {

using PanelStoryTest = ScreenFixture;

TEST_F(PanelStoryTest, BackToTheTitleAndInAgainChangesNothing)
{
    PlayerData::Day = 9;
    for (int i = 0; i < 3; ++i) {
        Press<PanelTitle>("NewGameButton");
        Frame();
        Press<PanelStory>("CloseButton");
        EXPECT_EQ(Open<PanelStory>(), nullptr);
        ASSERT_NE(Open<PanelTitle>(), nullptr);
        Frame();
    }
    EXPECT_EQ(PlayerData::Day, 9);
    EXPECT_EQ(Open<PanelMain>(), nullptr);
}

TEST_F(PanelStoryTest, StartResetsTheModelAndTheMainScreenBeginsDayOne)
{
    PlayerData::Day = 9;
    Press<PanelTitle>("NewGameButton");
    Frame();
    Press<PanelStory>("NewButton");
    EXPECT_EQ(Open<PanelStory>(), nullptr);
    EXPECT_EQ(PlayerData::Day, 0);
    ASSERT_NE(Open<PanelMain>(), nullptr);
    Frame();
    EXPECT_EQ(PlayerData::Day, 1);
    EXPECT_EQ(PlayerData::DayMax, 40);
}

} // namespace
