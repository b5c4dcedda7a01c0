#include "unit/DrawnScales.h"
#include "unit/engine/ui/UIFixture.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListEquality.h"
#include "engine/render/FadeOuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/OpacityGroup.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr engine::Color Card{16, 32, 48, 255};

// A screen with a button, and a dialog over it whose card is the only thing in `Card`'s
// colour; the dialog's group fades out over `seconds` once it is destroyed.
class FadeOutsTest : public UIFixture {
protected:
    void Open(float seconds)
    {
        Build(R"(<Object name="Screen">
          <Object name="Under"><RectTransform sizeDelta="300,300"/><Image color="#FFFFFF"/><Button/></Object>
        </Object>)");
        Find("Under").GetComponent<engine::Button>()->OnClick().AddListener([this] { ++clicks; });
        Build(R"(<Object name="Dialog"><OpacityGroup fadeOutSeconds=")" + std::to_string(seconds) +
              R"("/>
          <Object name="CardPart"><RectTransform sizeDelta="200,200"/><Image color="#102030"/><Button/>
            <OpacityGroup/>
            <Object name="Label"><RectTransform sizeDelta="50,50"/><Text text="上"/></Object>
          </Object>
        </Object>)");
        Frame();
    }

    engine::DrawList Drawn()
    {
        engine::DrawList list;
        eng->Draw(list);
        return list;
    }

    // The alphas of the card's rectangles in this frame's drawing.
    std::vector<int> CardAlphas()
    {
        std::vector<int> alphas;
        for (const engine::DrawCommand& c : Drawn().commands)
            if (const auto* fill = std::get_if<engine::FillRectCommand>(&c);
                fill && fill->color.r == Card.r && fill->color.g == Card.g &&
                fill->color.b == Card.b)
                alphas.push_back(fill->color.a);
        return alphas;
    }

    // Draws a frame, then closes the dialog in the next one; returns when it closed.
    double Close()
    {
        Drawn();
        engine::GameObject::Destroy(&Find("Dialog"));
        Frame();
        return eng->GetTime().NowSeconds();
    }

    int clicks = 0;
};

// The card is drawn once in the frame it closed in, at its full opacity, then more faintly
// frame by frame, and not at all once its time is up; frames are wanted until then and not
// after, so the game idles again. A group inside the dialog that would fade out too is part
// of the dialog's picture, not a second one.
TEST_F(FadeOutsTest, AClosedDialogFadesOutAndEnds)
{
    Open(0.15f);
    Find("CardPart").GetComponent<engine::OpacityGroup>()->fadeOutSeconds = 1;
    EXPECT_EQ(CardAlphas(), std::vector<int>{255});
    const double closedAt = Close();
    EXPECT_EQ(canvas->FindDescendant("Dialog"), nullptr);
    int last = 256;
    int frames = 0;
    while (eng->GetTime().NowSeconds() - closedAt < 0.149) {
        const double age = eng->GetTime().NowSeconds() - closedAt;
        const std::vector<int> alphas = CardAlphas();
        ASSERT_EQ(alphas.size(), 1u) << "at " << age << " s";
        EXPECT_NEAR(alphas[0], 255 * (1 - age / 0.15), 1) << "at " << age << " s";
        EXPECT_LT(alphas[0], last);
        last = alphas[0];
        EXPECT_EQ(eng->NextWakeTime(), eng->GetTime().NowSeconds());
        Frame();
        ++frames;
    }
    EXPECT_GE(frames, 8);
    EXPECT_TRUE(CardAlphas().empty());
    EXPECT_FALSE(eng->Service<engine::FadeOuts>().Active());
    EXPECT_TRUE(std::isinf(eng->NextWakeTime()));
    // Nothing of it comes back later.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_TRUE(CardAlphas().empty());
}

// A group that does not fade out vanishes with its subtree, and nothing keeps frames going.
TEST_F(FadeOutsTest, WithoutAFadeOutItVanishesAtOnce)
{
    Open(0);
    EXPECT_EQ(CardAlphas(), std::vector<int>{255}); // the card's own group is inside the dialog
    Close();
    EXPECT_TRUE(CardAlphas().empty());
    EXPECT_TRUE(std::isinf(eng->NextWakeTime()));
}

// Only the picture stays: a click where the closed dialog's button was reaches the screen
// below it, while the card is still drawn over it.
TEST_F(FadeOutsTest, ThePointerGoesThroughTheFadingPicture)
{
    Open(0.15f);
    Click("CardPart");
    EXPECT_EQ(clicks, 0);
    const engine::Vec2 where = Centre("CardPart");
    Close();
    Frame();
    EXPECT_EQ(CardAlphas().size(), 1u);
    Click(where);
    EXPECT_EQ(clicks, 1);
}

// A dialog closed while still fading in leaves from the opacity it had reached; a dialog
// that was never drawn leaves nothing.
TEST_F(FadeOutsTest, ThePictureIsTheLastFrameDrawn)
{
    Open(0.15f);
    Find("Dialog").GetComponent<engine::OpacityGroup>()->SetAlpha(0.4f);
    EXPECT_EQ(CardAlphas(), std::vector<int>{102});
    engine::GameObject::Destroy(&Find("Dialog"));
    Frame();
    EXPECT_EQ(CardAlphas(), std::vector<int>{102});

    for (int i = 0; i < 20; ++i)
        Frame();
    Build(R"(<Object name="Unseen"><OpacityGroup fadeOutSeconds="0.15"/>
      <Object><RectTransform sizeDelta="200,200"/><Image color="#102030"/></Object></Object>)");
    engine::GameObject::Destroy(&Find("Unseen"));
    Frame();
    EXPECT_TRUE(CardAlphas().empty());
}

bool IsCard(const engine::DrawCommand& c)
{
    const auto* fill = std::get_if<engine::FillRectCommand>(&c);
    return fill && fill->color.r == Card.r && fill->color.g == Card.g && fill->color.b == Card.b;
}

bool IsLabel(const engine::DrawCommand& c)
{
    const auto* text = std::get_if<engine::TextCommand>(&c);
    return text && text->text == "上";
}

// A scaled group draws its subtree, and only that, scaled around its centre, and is drawn
// as if never scaled once the scale is back at 1. The scale is only seen: a click inside
// the card's rectangle but outside its shrunken picture still reaches the card.
TEST_F(FadeOutsTest, AScaledGroupIsDrawnScaledButTakesThePointerWhereItLies)
{
    Open(0);
    int cardClicks = 0;
    Find("CardPart").GetComponent<engine::Button>()->OnClick().AddListener([&] { ++cardClicks; });
    const engine::DrawList unscaled = Drawn();
    EXPECT_TRUE(ScalesOf(unscaled).empty());

    auto* group = Find("CardPart").GetComponent<engine::OpacityGroup>();
    group->SetScale(0.5f);
    const std::vector<DrawnScale> scales = ScalesOf(Drawn());
    ASSERT_EQ(scales.size(), 1u);
    EXPECT_EQ(scales[0].push.centre, Centre("CardPart"));
    EXPECT_FLOAT_EQ(scales[0].push.scale, 0.5f);
    ASSERT_EQ(scales[0].inside.size(), 2u);
    EXPECT_TRUE(IsCard(scales[0].inside[0]));
    EXPECT_TRUE(IsLabel(scales[0].inside[1]));

    Click(Centre("CardPart") + engine::Vec2{90, 90});
    EXPECT_EQ(cardClicks, 1);
    EXPECT_EQ(clicks, 0);

    group->SetScale(1);
    EXPECT_TRUE(engine::SameDrawing(Drawn(), unscaled));
}

// A card whose group shrinks as it fades out is drawn smaller frame by frame around its
// centre, from its full size in the frame it closed in towards its fadeOutScale, while the
// rest of the dialog's picture only fades; frames stop when the picture is gone.
TEST_F(FadeOutsTest, ACardThatShrinksAsItLeavesShrinksAroundItsCentre)
{
    Open(0.15f);
    Build(
        R"(<Object name="Beside"><RectTransform sizeDelta="40,40"/><Image color="#405060"/></Object>)")
        .SetParent(&Find("Dialog"), engine::Placement::KeepLocal);
    Find("CardPart").GetComponent<engine::OpacityGroup>()->fadeOutScale = 0.8f;
    const engine::Vec2 centre = Centre("CardPart");
    EXPECT_TRUE(ScalesOf(Drawn()).empty());
    const double closedAt = Close();
    EXPECT_TRUE(ScalesOf(Drawn()).empty()); // the frame it closed in is the last one as it was
    Frame();
    float last = 1;
    int frames = 0;
    while (eng->GetTime().NowSeconds() - closedAt < 0.149) {
        const double age = eng->GetTime().NowSeconds() - closedAt;
        const engine::DrawList list = Drawn();
        const std::vector<DrawnScale> scales = ScalesOf(list);
        ASSERT_EQ(scales.size(), 1u) << "at " << age << " s";
        EXPECT_EQ(scales[0].push.centre, centre);
        EXPECT_LT(scales[0].push.scale, last);
        EXPECT_GT(scales[0].push.scale, 0.8f);
        EXPECT_NEAR(scales[0].push.scale, 1 - 0.2 * age / 0.15, 0.01) << "at " << age << " s";
        last = scales[0].push.scale;
        ASSERT_EQ(scales[0].inside.size(), 2u);
        EXPECT_TRUE(IsCard(scales[0].inside[0]));
        EXPECT_TRUE(IsLabel(scales[0].inside[1]));
        // The rest of the picture is drawn, at its size.
        EXPECT_EQ(std::count_if(list.commands.begin(), list.commands.end(),
                                [](const engine::DrawCommand& c) {
                                    const auto* f = std::get_if<engine::FillRectCommand>(&c);
                                    return f && f->color.r == 0x40 && f->rect.w == 40;
                                }),
                  1);
        Frame();
        ++frames;
    }
    EXPECT_GE(frames, 7);
    EXPECT_TRUE(CardAlphas().empty());
    EXPECT_TRUE(ScalesOf(Drawn()).empty());
    EXPECT_TRUE(std::isinf(eng->NextWakeTime()));
}

TEST(FadeOutsOpacityTest, FallsFromOneToNothing)
{
    struct Case {
        double age;
        float seconds;
        float opacity;
    };
    for (const Case& c : {Case{0, 0.15f, 1}, Case{0.075, 0.15f, 0.5f}, Case{0.15, 0.15f, 0},
                          Case{1, 0.15f, 0}, Case{0, 0, 0}, Case{0.1, 0.2f, 0.5f}})
        EXPECT_NEAR(engine::FadeOuts::Opacity(10, 10 + c.age, c.seconds), c.opacity, 1e-5)
            << c.age << " of " << c.seconds;
}

} // namespace
