#include "UI/Common/PanelConfirm.h"

#include "Define/ClipPaths.h"
#include "Model/Texts.h"
#include "System/Player.h"
#include "System/PlayerData.h"
#include "System/StorySystem/StorySystem.h"
#include "UI/Main/PanelMain.h"

#include "unit/UI/ScreenFixture.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <tuple>

namespace {

// The dialog as the player meets it over the main screen: the day in the header, a
// report's change in large type, a card as tall as its text, cancel beside OK.
class PanelConfirmTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        PlayNewGame();
        DismissConfirms();
        Frame();
    }

    void Ask(const std::string& title, const std::string& content, bool withCancel = false)
    {
        if (withCancel)
            Util::OpenPanelConfirm(
                title, content, [] {}, [] {});
        else
            Util::OpenPanelConfirm(title, content, [] {});
        Frame();
        // Layouts are arranged before drawing and input; ask for it as a frame would.
        eng->Service<engine::EventSystem>().Layout();
    }

    // A daily report queued and shown as the day step shows it.
    void AskReport(Model::ReportKind kind, int32_t amount)
    {
        const Model::Report report = Model::Report::Of(kind, 0, amount);
        PlayerData::Game().Reports->push_back(report);
        StorySystem::ShowNext();
        Frame();
        eng->Service<engine::EventSystem>().Layout();
    }

    static engine::GameObject* Part(const std::string& name)
    {
        return Util::FindName(&Open<PanelConfirm>()->Object(), name);
    }

    static engine::RectTransform& RectOf(const std::string& name)
    {
        return *Part(name)->GetComponent<engine::RectTransform>();
    }

    static float Height() { return RectOf("Window").Size().y; }
};

TEST_F(PanelConfirmTest, AReportShowsItsChangeLargeAndTheDay)
{
    AskReport(Model::ReportKind::HP_BEATEN, 5);
    EXPECT_EQ(TextOf<PanelConfirm>("ContentText"),
              "走在街上被人错当成卖假货的，挨了一顿揍，健康下降<color=red>5</color>点。");
    EXPECT_TRUE(Part("DeltaText")->ActiveSelf());
    EXPECT_EQ(TextOf<PanelConfirm>("DeltaText"), "<color=#A63A25>健康 −5</color>");
    EXPECT_TRUE(Part("DayText")->ActiveSelf());
    EXPECT_EQ(TextOf<PanelConfirm>("DayText"), "第" + std::to_string(PlayerData::Day()) + "天");
}

// Only daily reports carry a delta: a question, a refusal or any dialog with a report's
// title and words has none.
TEST_F(PanelConfirmTest, OtherDialogsShowNoDelta)
{
    for (const char* title : {"医院", "市场", "事件"}) {
        Ask(title, "健康下降<color=red>5</color>点。");
        EXPECT_FALSE(Part("DeltaText")->ActiveSelf()) << title;
        DismissConfirms();
        Frame();
    }
}

TEST_F(PanelConfirmTest, TheCardIsAsTallAsItsText)
{
    Ask("市场", "买不起别瞎看！");
    const float shortCard = Height();
    DismissConfirms();
    Frame();
    std::string longText;
    for (int i = 0; i < 12; ++i)
        longText += "这一句话很长，要折成好几行才能放得下。";
    Ask("市场", longText);
    const float longCard = Height();
    EXPECT_LT(shortCard, 500);
    EXPECT_GT(longCard, shortCard + 150);
    // The text box stays between the header and the buttons whatever its height.
    const engine::Rect text = engine::RectTransform::ScreenRect(*Part("ContentText"));
    const engine::Rect buttons = engine::RectTransform::ScreenRect(*Part("Buttons"));
    const engine::Rect window = engine::RectTransform::ScreenRect(*Part("Window"));
    EXPECT_GE(text.y, window.y + 96);
    EXPECT_LE(text.y + text.h, buttons.y);
}

TEST_F(PanelConfirmTest, CancelSitsBesideOk)
{
    Ask("医院", "3500元治疗1点健康度，总共17500元，治吗？", true);
    const engine::Rect ok = engine::RectTransform::ScreenRect(*Part("OKButton"));
    const engine::Rect cancel = engine::RectTransform::ScreenRect(*Part("CancelButton"));
    EXPECT_FLOAT_EQ(ok.y, cancel.y);
    EXPECT_FLOAT_EQ(ok.w, cancel.w);
    EXPECT_LT(cancel.x + cancel.w, ok.x);
    DismissConfirms();
    Frame();
    Ask("市场", "买不起别瞎看！");
    EXPECT_FALSE(Part("CancelButton")->ActiveSelf());
    EXPECT_GT(engine::RectTransform::ScreenRect(*Part("OKButton")).w, ok.w * 1.9f);
}

// Bad news has its own cue; good news and plain notices have none.
TEST_F(PanelConfirmTest, BadNewsSoundsBad)
{
    const std::string cue = std::string(ClipPaths::BadNews);
    for (const auto& [kind, amount, bad] :
         {std::tuple{Model::ReportKind::HP_DRINKING, 2, true},
          std::tuple{Model::ReportKind::FOUND_MONEY, 50, false}}) {
        TakeSounds();
        AskReport(kind, amount);
        EXPECT_EQ(Has(TakeSounds(), cue), bad) << static_cast<int>(kind);
        DismissConfirms();
        Frame();
    }
    TakeSounds();
    Ask("市场", "买不起别瞎看！");
    EXPECT_FALSE(Has(TakeSounds(), cue));
}

// A dialog fades in over a fifth of a second, taking clicks from its first frame.
TEST_F(PanelConfirmTest, ADialogFadesIn)
{
    bool pressed = false;
    Util::OpenPanelConfirm("市场", "买不起别瞎看！", [&pressed] { pressed = true; });
    Frame();
    const float first = engine::OpacityGroup::EffectiveAlpha(Open<PanelConfirm>()->Object());
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 1);
    Wait(0.2);
    EXPECT_FLOAT_EQ(engine::OpacityGroup::EffectiveAlpha(Open<PanelConfirm>()->Object()), 1);
    DismissConfirms();
    Frame();
    Util::OpenPanelConfirm("市场", "买不起别瞎看！", [&pressed] { pressed = true; });
    Frame();
    Press<PanelConfirm>("OKButton");
    EXPECT_TRUE(pressed);
}

// The title screen's warning belongs to no day.
TEST_F(PanelConfirmTest, NoDayOutsideAGame)
{
    UISystem::CloseUIPanel(std::string(PanelMain::Prefab));
    Frame();
    Ask("警告", "确定要清空排行榜吗？", true);
    EXPECT_FALSE(Part("DayText")->ActiveSelf());
}

} // namespace
