#include "System/Player.h"
#include "System/PlayerData.h"
#include "UI/Common/PanelConfirm.h"
#include "UI/Main/PanelMain.h"
#include "UI/Over/PanelOver.h"
#include "UI/Rank/PanelRank.h"
#include "UI/Story/PanelStory.h"
#include "UI/Title/PanelTitle.h"

#include "unit/DrawnScales.h"
#include "unit/UI/ScreenFixture.h"

#include "engine/tween/Tweener.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

// How the panels come and go as the player sees them: a dialog's card grows into place and
// shrinks a little as it leaves, while a screen only fades.
class MotionTest : public ScreenFixture {
protected:
    engine::DrawList Drawn()
    {
        engine::DrawList list;
        eng->Draw(list);
        return list;
    }

    // Frames for `seconds`, each drawn: how many had anything scaled, and how many had a
    // screen's canvas-wide background scaled.
    struct Scaled {
        int frames = 0;
        int screens = 0;
    };
    Scaled ScaledFrames(double seconds)
    {
        Scaled scaled;
        for (double t = 0; t < seconds; t += engine::Time::FrameSeconds) {
            const std::vector<DrawnScale> scales = ScalesOf(Drawn());
            if (!scales.empty()) ++scaled.frames;
            for (const DrawnScale& s : scales)
                if (std::any_of(s.inside.begin(), s.inside.end(), [](const engine::DrawCommand& c) {
                        const auto* fill = std::get_if<engine::FillRectCommand>(&c);
                        return fill && fill->rect.w >= 720;
                    })) {
                    ++scaled.screens;
                    break;
                }
            Frame();
        }
        return scaled;
    }
};

struct Dialog {
    std::string name;
    std::function<UIPanel*()> open;
    std::function<void()> close;
};

// A few frames after it opened, the card is drawn a little smaller than it is, around its
// centre, with the dimmed screen behind it at full size; once the fade is over it is drawn
// unscaled. After it closes, its picture shrinks frame by frame around the same centre, not
// below 0.96, and then nothing is scaled and frames stop.
TEST_F(MotionTest, ADialogsCardGrowsIntoPlaceAndShrinksAsItLeaves)
{
    const Dialog dialogs[] = {
        {"confirm",
         [] {
             Util::OpenPanelConfirm("市场", "买不起别瞎看！", [] {});
             return Open<PanelConfirm>();
         },
         [] { Press<PanelConfirm>("OKButton"); }},
        {"leaderboard",
         [] {
             Press<PanelTitle>("RankButton");
             return Open<PanelRank>();
         },
         [] { Press<PanelRank>("CloseButton"); }},
    };
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        UIPanel* panel = dialog.open();
        ASSERT_NE(panel, nullptr);
        engine::GameObject* card = panel->Object().Find("Window");
        ASSERT_NE(card, nullptr);
        Frame();
        Frame();
        Frame();
        eng->Service<engine::EventSystem>().Layout();
        const engine::Rect place = engine::RectTransform::ScreenRect(*card);

        const engine::DrawList growing = Drawn();
        const std::vector<DrawnScale> scales = ScalesOf(growing);
        ASSERT_EQ(scales.size(), 1u);
        EXPECT_GT(scales[0].push.scale, 0.94f);
        EXPECT_LT(scales[0].push.scale, 1);
        EXPECT_EQ(scales[0].push.centre, place.Center());
        const auto* cardFill = std::get_if<engine::FillRectCommand>(&scales[0].inside.front());
        ASSERT_NE(cardFill, nullptr);
        EXPECT_EQ(cardFill->rect, place); // carried unscaled; the painter scales it
        for (const engine::DrawCommand& c : scales[0].inside) {
            if (const auto* fill = std::get_if<engine::FillRectCommand>(&c)) {
                EXPECT_LE(fill->rect.w, place.w) << "the dimmed screen is not in the card";
            }
        }

        Wait(0.2);
        EXPECT_EQ(card->GetComponent<engine::OpacityGroup>()->Scale(), 1);
        EXPECT_TRUE(ScalesOf(Drawn()).empty());

        dialog.close();
        Frame();
        float last = 1;
        int shrinking = 0;
        for (std::vector<DrawnScale> s = ScalesOf(Drawn()); !s.empty() || shrinking == 0;
             s = ScalesOf(Drawn())) {
            ASSERT_LT(shrinking, 30) << "the picture never stops shrinking";
            if (!s.empty()) {
                ASSERT_EQ(s.size(), 1u);
                EXPECT_EQ(s[0].push.centre, place.Center());
                EXPECT_LT(s[0].push.scale, last);
                EXPECT_GE(s[0].push.scale, 0.96f);
                last = s[0].push.scale;
            }
            ++shrinking;
            Frame();
        }
        EXPECT_GE(shrinking, 5);
        EXPECT_LT(last, 0.975f);
        Frame();
        EXPECT_TRUE(std::isinf(eng->NextWakeTime()));
    }
}

// Title to story to the main screen and on to the game-over screen: each new screen fades
// in over the one before, and no screen is drawn scaled, not even the results card on the
// last one. Only the first day's reports, dialogs opening over the main screen, grow.
TEST_F(MotionTest, ScreensOnlyCrossFade)
{
    struct Step {
        std::string name;
        std::function<void()> go;
        std::function<UIPanel*()> screen;
        bool withDialogs;
    };
    const Step steps[] = {
        {"story", [] { Press<PanelTitle>("NewGameButton"); }, [] { return Open<PanelStory>(); },
         false},
        {"main", [] { Press<PanelStory>("NewButton"); }, [] { return Open<PanelMain>(); }, true},
        {"game over",
         [] {
             PlayerData::Game().Day = PlayerData::DayMax();
             Player::NextDay();
         },
         [] { return Open<PanelOver>(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.go();
        Frame();
        ASSERT_NE(step.screen(), nullptr);
        EXPECT_LT(engine::OpacityGroup::EffectiveAlpha(step.screen()->Object()), 1);
        const Scaled scaled = ScaledFrames(0.4);
        EXPECT_EQ(scaled.screens, 0);
        if (!step.withDialogs) {
            EXPECT_EQ(scaled.frames, 0);
        }
        EXPECT_EQ(engine::OpacityGroup::EffectiveAlpha(step.screen()->Object()), 1);
        // The reports leave before the next screen comes.
        DismissConfirms();
        Wait(0.3);
    }
}

// What the first frame shows appears at once: a dialog opened with it is drawn at its
// size and full opacity from the start, nothing scaled, and no frames follow for it.
TEST_F(MotionTest, ADialogOfTheFirstFrameIsNeitherFadedNorScaled)
{
    Stop();
    eng = std::make_unique<engine::Engine>(
        engine::EngineOptions{dir, {FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES}, 7});
    engine::LoadScene(*eng, "Scenes/Main");
    Util::OpenPanelConfirm("市场", "买不起别瞎看！", [] {});
    Frame();
    ASSERT_NE(Open<PanelConfirm>(), nullptr);
    Frame();
    EXPECT_TRUE(ScalesOf(Drawn()).empty());
    EXPECT_EQ(engine::OpacityGroup::EffectiveAlpha(Open<PanelConfirm>()->Object()), 1);
    EXPECT_EQ(Open<PanelConfirm>()
                  ->Object()
                  .Find("Window")
                  ->GetComponent<engine::OpacityGroup>()
                  ->Scale(),
              1);
    EXPECT_FALSE(eng->Service<engine::Tweener>().Active());
}

} // namespace
