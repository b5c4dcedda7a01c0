#include "UI/Config/PanelConfig.h"

#include "System/ActorSystem/ActorSystem.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/Data.h"
#include "System/Haptics/Haptics.h"
#include "UI/Main/PanelMain.h"
#include "UI/Title/PanelTitle.h"
#include "unit/StubBackend.h"
#include "unit/UI/ScreenFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <any>
#include <ostream>
#include <string>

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

    engine::Slider* Slider(const std::string& name)
    {
        return Widget<engine::Slider, PanelConfig>(name);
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

// A backend with a motor: it keeps each buzz asked for.
class BuzzingBackend : public StubBackend {
public:
    void Vibrate(int milliseconds) override { buzzes.push_back(milliseconds); }

    std::vector<int> buzzes;
};

// The switch is kept in the save and silences every buzz; turning it on buzzes once to
// show what it is.
TEST_F(PanelConfigTest, TheVibrationSwitchSurvivesARestartAndStopsEveryBuzz)
{
    BuzzingBackend motor;
    eng->SetBackend(&motor);
    Haptics::Trade();
    Haptics::BadNews();
    EXPECT_EQ(motor.buzzes,
              (std::vector<int>{Haptics::TradeMilliseconds, Haptics::BadNewsMilliseconds}));
    OpenFromTitle();
    EXPECT_TRUE(Toggle("Vibrate_Toggle")->IsOn());
    Toggle("Vibrate_Toggle")->SetIsOn(false);
    EXPECT_TRUE(Data::Get<bool>("CloseVibrate"));
    motor.buzzes.clear();
    Haptics::Trade();
    Haptics::BadNews();
    EXPECT_TRUE(motor.buzzes.empty());
    eng->SetBackend(nullptr);
    Frame();

    Restart();
    eng->SetBackend(&motor);
    OpenFromTitle();
    EXPECT_FALSE(Toggle("Vibrate_Toggle")->IsOn());
    Haptics::Trade();
    EXPECT_TRUE(motor.buzzes.empty());
    Toggle("Vibrate_Toggle")->SetIsOn(true);
    EXPECT_FALSE(Data::Get<bool>("CloseVibrate"));
    EXPECT_EQ(motor.buzzes, (std::vector<int>{Haptics::TradeMilliseconds}));
    eng->SetBackend(nullptr);
}

// A volume is kept as a number in the save: the dialog shows it again after a restart,
// and the source plays at its gain from the first frame.
TEST_F(PanelConfigTest, VolumesSurviveARestartAndReachTheSources)
{
    OpenFromTitle();
    EXPECT_EQ(TextOf<PanelConfig>("Music_Value"), "100%");
    Slider("Music_Slider")->SetValue(40);
    Slider("Sound_Slider")->SetValue(0);
    EXPECT_EQ(TextOf<PanelConfig>("Music_Value"), "40%");
    EXPECT_FLOAT_EQ(AudioSystem::Ins->music->Volume(), 0.16f);
    EXPECT_FLOAT_EQ(AudioSystem::Ins->sound->Volume(), 0.0f);
    Frame();

    Restart();
    EXPECT_FLOAT_EQ(AudioSystem::Ins->music->Volume(), 0.16f);
    EXPECT_FLOAT_EQ(AudioSystem::Ins->sound->Volume(), 0.0f);
    OpenFromTitle();
    EXPECT_FLOAT_EQ(Slider("Music_Slider")->Value(), 40);
    EXPECT_EQ(TextOf<PanelConfig>("Sound_Value"), "0%");
    // Back to full leaves no key behind, as a switch turned back on does.
    Slider("Music_Slider")->SetValue(100);
    EXPECT_FALSE(Data::Get<std::any>(std::string(AudioSystem::MusicVolumeKey)).has_value());
}

struct StoredVolume {
    const char* name;
    std::any stored;
    int32_t percent;
};

// Test names and failures show the case, not its bytes.
void PrintTo(const StoredVolume& c, std::ostream* os)
{
    *os << c.name;
}

class StoredVolumeTest : public PanelConfigTest,
                         public ::testing::WithParamInterface<StoredVolume> {};

// A save edited by hand or written by another version may hold anything under the key:
// the game plays on at a volume it can use.
TEST_P(StoredVolumeTest, ReadsAsAVolumeTheGameCanUse)
{
    Data::Set(std::string(AudioSystem::MusicVolumeKey), GetParam().stored);
    EXPECT_EQ(AudioSystem::MusicVolume(), GetParam().percent);
}

INSTANTIATE_TEST_SUITE_P(PanelConfigTest, StoredVolumeTest,
                         ::testing::Values(StoredVolume{"InRange", std::any(int32_t{35}), 35},
                                           StoredVolume{"AboveFull", std::any(int32_t{250}), 100},
                                           StoredVolume{"BelowSilent", std::any(int32_t{-5}), 0},
                                           StoredVolume{"NotANumber", std::any(std::string("loud")),
                                                        100},
                                           StoredVolume{"ASwitchValue", std::any(true), 100}),
                         [](const auto& info) { return std::string(info.param.name); });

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
    // The button names what it does, not a bare 确定.
    EXPECT_EQ(Util::FindName(&Open<PanelConfirm>()->Object(), "OKButton")
                  ->GetComponentInChildren<engine::Text>()
                  ->GetText(),
              "删除");
    EXPECT_NE(Open<PanelConfig>(), nullptr);
    EXPECT_EQ(ActorSystem::GetRank(10).size(), 1u);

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

// Over the title there is no game to leave, so no button offers to; from a game there is.
TEST_F(PanelConfigTest, OnlyTheGamesSettingsOfferTheWayBackToTheTitle)
{
    const auto shown = [] {
        return Util::FindName(&Open<PanelConfig>()->Object(), "Title_Button")->ActiveSelf();
    };
    const auto height = [] {
        return engine::RectTransform::ScreenRect(
                   *Util::FindName(&Open<PanelConfig>()->Object(), "Window"))
            .h;
    };
    OpenFromTitle();
    EXPECT_FALSE(shown());
    const float titleHeight = height();
    Press<PanelConfig>("CloseButton");
    Frame();
    PlayNewGame();
    DismissConfirms();
    Press<PanelMain>("Config_Button");
    Frame();
    ASSERT_NE(Open<PanelConfig>(), nullptr);
    EXPECT_TRUE(shown());
    EXPECT_GT(height(), titleHeight) << "the card keeps no empty row for a hidden button";
}

} // namespace
