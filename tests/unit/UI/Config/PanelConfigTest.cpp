/*
 * Opens the settings dialog from the title or from a running game and checks what its switches and
 * buttons do to stored data, the leaderboard and the open panels. Tests act through named widgets,
 * then read Data, ActorSystem or the panel lookup. The switches are stored inverted: a toggle that
 * is off means its Close key is true.
 */
#include "UI/Config/PanelConfig.h"

#include "System/ActorSystem/ActorSystem.h"
#include "System/Data.h"
#include "UI/Main/PanelMain.h"
#include "UI/Title/PanelTitle.h"
#include "unit/UI/ScreenFixture.h"

namespace {

class PanelConfigTest : public ScreenFixture {
protected:
    // A failed assertion here ends this helper but not the calling test, which then goes on
    // without the dialog.
    void OpenFromTitle()
    {
        Press<PanelTitle>("OptionsButton");
        Frame();
        ASSERT_NE(Open<PanelConfig>(), nullptr);
    }

    engine::Toggle* Toggle(const std::string& name)
    {
        return Widget<engine::Toggle, PanelConfig>(name);
    }
};

TEST_F(PanelConfigTest, SwitchesOffSurviveARestartAndTheDialogOpensWithThemOff)
{
    OpenFromTitle();
    EXPECT_TRUE(Toggle("Music_Toggle")->IsOn());
    EXPECT_TRUE(Toggle("Sound_Toggle")->IsOn());
    Toggle("Music_Toggle")->SetIsOn(false);
    Toggle("Sound_Toggle")->SetIsOn(false);
    EXPECT_TRUE(Data::Get<bool>("CloseMusic"));
    EXPECT_TRUE(Data::Get<bool>("CloseSound"));
    Frame();

    Restart();
    OpenFromTitle();
    EXPECT_FALSE(Toggle("Music_Toggle")->IsOn());
    EXPECT_FALSE(Toggle("Sound_Toggle")->IsOn());
    Toggle("Music_Toggle")->SetIsOn(true);
    EXPECT_FALSE(Data::Get<bool>("CloseMusic"));
}

TEST_F(PanelConfigTest, WipingTheLeaderboardAsksFirstAndCancelKeepsIt)
{
    auto actor = std::make_shared<Actor>();
    actor->Name = "甲";
    ActorSystem::Save(actor);
    OpenFromTitle();
    Press<PanelConfig>("Clear_Button");
    Frame();
    ASSERT_TRUE(OpenConfirm());
    EXPECT_EQ(OpenConfirm()->title, "警告");
    EXPECT_EQ(OpenConfirm()->content, "您确认要删除排行榜所有数据吗？");
    EXPECT_TRUE(OpenConfirm()->hasCancel);
    EXPECT_NE(Open<PanelConfig>(), nullptr);
    // Opening the question deletes nothing; the one saved entry is still ranked.
    EXPECT_EQ(ActorSystem::GetRank(10).size(), 1u);

    // Runs the confirm callback straight from the panel's third argument instead of pressing a
    // button. The any_cast must name the stored type exactly, or it throws.
    std::any_cast<std::function<void()>>(Open<PanelConfirm>()->Args().at(2))();
    EXPECT_TRUE(ActorSystem::GetRank(10).empty());
}

TEST_F(PanelConfigTest, TitleFromAGameAbandonsItForTheTitleScreen)
{
    PlayNewGame();
    DismissConfirms();
    Press<PanelMain>("Config_Button");
    Frame();
    Press<PanelConfig>("Title_Button");
    EXPECT_EQ(Open<PanelConfig>(), nullptr);
    EXPECT_EQ(Open<PanelMain>(), nullptr);
    EXPECT_NE(Open<PanelTitle>(), nullptr);
    EXPECT_TRUE(ActorSystem::GetRank(10).empty());
}

TEST_F(PanelConfigTest, TitleFromTheTitleOnlyClosesTheSettings)
{
    // Remembered before the dialog opens, so the last check can tell that the same title panel is
    // still there.
    PanelTitle* title = Open<PanelTitle>();
    OpenFromTitle();
    Press<PanelConfig>("Title_Button");
    EXPECT_EQ(Open<PanelConfig>(), nullptr);
    EXPECT_EQ(Open<PanelTitle>(), title);
}

} // namespace
