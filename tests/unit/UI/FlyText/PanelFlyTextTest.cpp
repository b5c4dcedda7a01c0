/*
 * Posts short notices and steps the engine to check their text, order, fading and removal. A
 * notice becomes a child of the panel's Root as soon as it is posted, so counting those children
 * tells how many are present. Tests let time pass with Seconds, which runs whole frames.
 */
#include "unit/System/UISystem/UIGameFixture.h"

#include "System/Eventer.h"
#include "UI/FlyText/PanelFlyText.h"

#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"

namespace {

class PanelFlyTextTest : public UIGameFixture {
protected:
    engine::GameObject& Root()
    {
        engine::GameObject* panel =
            &UISystem::GetOpenPanel("UIPrefabs/FlyText/PanelFlyText")->Object();
        return *Util::FindName(panel, "Root");
    }

    // Rounds to the nearest whole frame; plain truncation could lose one when the division lands
    // just under a whole number, such as 149.9999 for 150.
    void Seconds(double s)
    {
        for (int i = 0; i < static_cast<int>(s / engine::Time::FrameSeconds + 0.5); ++i)
            Frame();
    }
};

TEST_F(PanelFlyTextTest, ANoticeStaysFadesAndIsGoneAfterThreeSeconds)
{
    Util::AddFlyText("名声下降了");
    ASSERT_EQ(Root().ChildCount(), 1);
    engine::GameObject& notice = *Root().GetChild(0);
    EXPECT_EQ(Util::FindName(&notice, "FlyText")->GetComponent<engine::Text>()->GetText(),
              "名声下降了");
    // This Root is the one inside the notice, not the panel's Root that holds the notices.
    auto* fade = Util::FindName(&notice, "Root")->GetComponent<engine::OpacityGroup>();
    Seconds(2.5);
    EXPECT_FLOAT_EQ(fade->Alpha(), 1);
    Seconds(0.25);
    EXPECT_GT(fade->Alpha(), 0);
    EXPECT_LT(fade->Alpha(), 1);
    // Now at 2.95 seconds the notice is still a child; the next 0.1 takes it to 3.05, past its
    // end.
    Seconds(0.2);
    EXPECT_EQ(Root().ChildCount(), 1);
    Seconds(0.1);
    EXPECT_EQ(Root().ChildCount(), 0);
}

TEST_F(PanelFlyTextTest, NoticesAreIndependentAndStackInPostingOrder)
{
    Util::AddFlyText("一");
    Seconds(1);
    Util::AddFlyText("");
    ASSERT_EQ(Root().ChildCount(), 2);
    EXPECT_EQ(
        Util::FindName(Root().GetChild(1), "FlyText")->GetComponent<engine::Text>()->GetText(), "");
    // At 3.1 seconds the first notice is gone while the second, posted at 1, is 2.1 seconds old.
    Seconds(2.1);
    EXPECT_EQ(Root().ChildCount(), 1);
    Seconds(1);
    EXPECT_EQ(Root().ChildCount(), 0);
}

// A burst keeps only the newest three on screen; they go on to fade as usual.
TEST_F(PanelFlyTextTest, ABurstShowsOnlyTheNewestFew)
{
    for (const char* text : {"一", "二", "三", "四", "五", "六", "七"})
        Util::AddFlyText(text);
    Frame();
    ASSERT_EQ(Root().ChildCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(
            Util::FindName(Root().GetChild(i), "FlyText")->GetComponent<engine::Text>()->GetText(),
            std::string(i == 0   ? "五"
                        : i == 1 ? "六"
                                 : "七"));
    Seconds(3.1);
    EXPECT_EQ(Root().ChildCount(), 0);
}

TEST_F(PanelFlyTextTest, AnEventWithoutATextIsIgnored)
{
    Eventer::Fire("AddFlyText", Args{42});
    Eventer::Fire("AddFlyText", EmptyArgs);
    EXPECT_EQ(Root().ChildCount(), 0);
}

TEST_F(PanelFlyTextTest, NoticesLetThePointerThrough)
{
    Util::AddFlyText("提示");
    // No frame has run since the notice was posted, so the layout is run by hand before its
    // rectangle is read.
    eng->Service<engine::EventSystem>().Layout();
    const engine::Vec2 p = engine::RectTransform::ScreenRect(*Root().GetChild(0)).Center();
    EXPECT_EQ(eng->Service<engine::EventSystem>().Raycast(p), nullptr);
}

} // namespace
