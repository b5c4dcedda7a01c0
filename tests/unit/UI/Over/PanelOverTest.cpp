#include "UI/Over/PanelOver.h"

#include "Define/ClipPaths.h"
#include "Model/Statistics.h"
#include "System/ActorSystem/ActorSystem.h"
#include "System/Data.h"
#include "System/GameInProgress/GameInProgress.h"
#include "System/ItemSystem/ItemSystem.h"
#include "System/PlayerData.h"
#include "UI/Main/PanelMain.h"
#include "UI/Rank/PanelRank.h"
#include "UI/Title/PanelTitle.h"
#include "support/LoggedErrors.h"
#include "unit/StubBackend.h"
#include "unit/UI/ScreenFixture.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/LineChart.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBase.h"

#include <any>
#include <string>
#include <vector>

namespace {

class PanelOverTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        PlayNewGame();
        DismissConfirms();
    }

    void EndGame()
    {
        PlayerData::Game().Day = PlayerData::DayMax();
        Player::NextDay();
        Frame();
        ASSERT_NE(Open<PanelOver>(), nullptr);
    }
};

// A platform with somewhere to share to: it keeps each text shared.
class SharingBackend : public StubBackend {
public:
    bool CanShare() const override { return true; }
    void Share(const std::string& text) override { shared.push_back(text); }

    std::vector<std::string> shared;
};

TEST_F(PanelOverTest, TheScoreIsSharedWhereThePlatformCanAndOkTakesTheRowElsewhere)
{
    SharingBackend platform;
    eng->SetBackend(&platform);
    PlayerData::Game().Money = 12000;
    PlayerData::Game().Debt = 4000;
    EndGame();
    Press<PanelOver>("Share_Button");
    eng->SetBackend(nullptr);
    ASSERT_EQ(platform.shared.size(), 1u);
    EXPECT_NE(platform.shared[0].find("得了 8000 分"), std::string::npos) << platform.shared[0];
    EXPECT_NE(platform.shared[0].find("第 1 名"), std::string::npos) << platform.shared[0];
    EXPECT_NE(Open<PanelOver>(), nullptr);
}

TEST_F(PanelOverTest, WithoutSharingTheButtonIsNotOfferedAndOkTakesTheRow)
{
    EndGame();
    const auto* share = Widget<engine::Button, PanelOver>("Share_Button");
    EXPECT_FALSE(share->Object().ActiveSelf());
    const auto* ok = Widget<engine::Button, PanelOver>("OKButton");
    EXPECT_EQ(ok->Object().GetComponent<engine::RectTransform>()->SizeDelta(),
              (engine::Vec2{-96, 104}));
}

TEST_F(PanelOverTest, OkRecordsTheFinalScoreUnderTheTypedName)
{
    PlayerData::Game().Money = 12000;
    PlayerData::Game().Debt = 4000;
    ItemSystem::Items()[0]->Hold(10, 300);
    EndGame();
    EXPECT_EQ(Open<PanelMain>(), nullptr);
    Widget<engine::InputField, PanelOver>("Name_Input")->SetText("王小明");
    Press<PanelOver>("OKButton");

    EXPECT_EQ(Open<PanelOver>(), nullptr);
    EXPECT_NE(Open<PanelTitle>(), nullptr);
    ASSERT_NE(Open<PanelRank>(), nullptr);
    const ActorList best = ActorSystem::GetRank(10);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0]->Name, "王小明");
    EXPECT_EQ(best[0]->Score, 12000 - 4000 + 300);
}

// The badge of the game just played: where the platform stores after the file is written
// (a browser's IndexedDB), the row says 保存中 until the platform answers, then 本局 or
// 未保存; a page closed once it says 本局 keeps the score.
TEST_F(PanelOverTest, TheNewRowSaysWhetherItIsKeptYet)
{
    ExpectErrorLog("存档失败");
    const auto badge = [this] {
        engine::GameObject* content = Util::FindName(&Open<PanelRank>()->Object(), "Content");
        return Util::FindName(content->GetChild(0), "Badge_Text")
            ->GetComponent<engine::TextBase>()
            ->GetText();
    };
    EndGame();
    Widget<engine::InputField, PanelOver>("Name_Input")->SetText("王小明");
    Press<PanelOver>("OKButton");
    Frame();
    EXPECT_EQ(badge(), "本局") << "a desktop writes at the frame's end, before it is drawn";

    const auto flushes = std::make_shared<int>(0);
    eng->SetDataWritten([flushes] { ++*flushes; });
    Press<PanelRank>("CloseButton");
    Frame();
    PlayNewGame();
    DismissConfirms();
    PlayerData::Game().Money = 1000000;
    EndGame();
    const int before = *flushes;
    Widget<engine::InputField, PanelOver>("Name_Input")->SetText("李小红");
    Press<PanelOver>("OKButton");
    Frame();
    EXPECT_GT(*flushes, before) << "the score's write reached the platform";
    EXPECT_EQ(badge(), "保存中") << "written, not yet stored";
    eng->DataStored("QuotaExceededError");
    Frame();
    EXPECT_EQ(badge(), "未保存");
    eng->DataStored("");
    Frame();
    EXPECT_EQ(badge(), "本局");
}

TEST_F(PanelOverTest, TheEndHasItsOwnCue)
{
    TakeSounds();
    EndGame();
    EXPECT_TRUE(Has(TakeSounds(), std::string(ClipPaths::GameOver)));
}

// A blank name stores nothing: the field says what it needs and the game waits on this
// screen; the name typed next is the one stored.
TEST_F(PanelOverTest, ABlankNameIsRefusedWithAHintInTheField)
{
    EndGame();
    auto* input = Widget<engine::InputField, PanelOver>("Name_Input");
    for (const char* blank : {"", " ", "   ", "\t", "\u3000", " \u3000 "}) {
        input->SetText(blank);
        Press<PanelOver>("OKButton");
        Frame();
        EXPECT_NE(Open<PanelOver>(), nullptr) << '"' << blank << '"';
        EXPECT_TRUE(ActorSystem::GetRank(10).empty()) << '"' << blank << '"';
        EXPECT_EQ(input->GetText(), "") << '"' << blank << '"';
        EXPECT_EQ(input->placeholder, PanelOver::BlankNameHint);
    }
    input->SetText(" 阿强");
    Press<PanelOver>("OKButton");
    Frame();
    ASSERT_EQ(ActorSystem::GetRank(10).size(), 1u);
    EXPECT_EQ(ActorSystem::GetRank(10)[0]->Name, " 阿强");
}

} // namespace

namespace {

// The score counts on the statistics page too, by the game's ruleset, in the same write;
// a value under the key that this did not write is started afresh rather than thrown on.
TEST_F(PanelOverTest, OkCountsTheScoreForTheStatistics)
{
    for (const std::any& before : {std::any(), std::any(int32_t{3}), std::any(std::string("x"))}) {
        if (before.has_value())
            Data::Set(PanelOver::StatisticsKey, before);
        else
            Data::Remove(PanelOver::StatisticsKey);
        PlayerData::Game().Money = 12000;
        PlayerData::Game().Debt = 4000;
        EndGame();
        Widget<engine::InputField, PanelOver>("Name_Input")->SetText("王小明");
        Press<PanelOver>("OKButton");
        std::string text;
        ASSERT_TRUE(Data::TryGet(PanelOver::StatisticsKey, text));
        const auto stats = Model::Statistics::FromText(text);
        ASSERT_TRUE(stats);
        EXPECT_EQ(stats->All().Played, 1);
        EXPECT_EQ(stats->All().Best, PlayerData::Score());
        Restart();
        PlayNewGame();
        DismissConfirms();
    }
}

// Why the game ended, its best sale and interest are read from the game's story.
TEST_F(PanelOverTest, TheCardTellsTheStory)
{
    GameInProgress::Story().Sold({4, 2, 300, "网红零食"});
    EndGame();
    EXPECT_EQ(TextOf<PanelOver>("Reason_Text"), "四十天到了，来看看这一趟的收成。");
    EXPECT_EQ(TextOf<PanelOver>("BestTrade_Text"),
              "最赚的一笔：第4天卖网红零食 2件，赚 <color=#1F7A4A>¥300</color>");
    auto* chart = Widget<engine::LineChart, PanelOver>("Worth_Chart");
    ASSERT_NE(chart, nullptr);
    EXPECT_FALSE(chart->Values().empty());
}

// Green for a gain, red for a loss.
TEST_F(PanelOverTest, TheScoreIsColouredByItsSign)
{
    PlayerData::Game().Money = 12000;
    PlayerData::Game().Debt = 0;
    EndGame();
    const auto* score = Widget<engine::TextBase, PanelOver>("Score_Text");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->color, engine::ParseColor("#1F7A4A"));
}

} // namespace
