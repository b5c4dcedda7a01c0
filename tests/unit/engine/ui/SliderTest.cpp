/*
 * Checks the Slider's value rules, its change announcements, its drawing, and its handling of
 * pointer and keys. Most tests share a whole-number slider from 0 to 10 that starts at 3, with a
 * listener that records each announced value in seen. Input goes through the engine's Dispatch, so
 * a key reaches the slider only once a click has focused it. The page and end key cases build a
 * longer slider of their own.
 */
#include "UIFixture.h"

#include "engine/ui/Slider.h"

#include <string>
#include <vector>

#include <ostream>

namespace {

class SliderTest : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        Build(R"(<Object name="S"><RectTransform sizeDelta="400,40"/>
                   <Slider minValue="0" maxValue="10" wholeNumbers="true" value="3"/></Object>)");
        slider = Find("S").GetComponent<engine::Slider>();
        // Added after Build, so the starting value from the XML is not recorded and seen starts
        // empty.
        slider->OnValueChanged().AddListener([this](float v) { seen.push_back(v); });
        Frame();
    }

    engine::Slider* slider = nullptr;
    // Announced values, oldest first.
    std::vector<float> seen;
};

struct SetCase {
    float set;
    float value;
};

// Test names and failures show the case, not its bytes.
void PrintTo(const SetCase& c, std::ostream* os)
{
    *os << "set " << c.set;
}

class SliderClamp : public SliderTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SliderClamp, ValueIsClampedAndRounded)
{
    slider->SetValue(GetParam().set);
    EXPECT_FLOAT_EQ(slider->Value(), GetParam().value);
}

// 15 and -3 are clamped to the ends, 7.4 and 7.6 round to the nearest whole number, and 10 shows
// that the maximum itself is allowed.
INSTANTIATE_TEST_SUITE_P(SliderTest, SliderClamp,
                         ::testing::Values(SetCase{15, 10}, SetCase{-3, 0}, SetCase{7.4f, 7},
                                           SetCase{7.6f, 8}, SetCase{10, 10}));

TEST_F(SliderTest, AnnouncesOnlyRealChanges)
{
    slider->SetValue(3);
    slider->SetValue(3.2f); // rounds back to 3
    EXPECT_TRUE(seen.empty());
    // 12 is clamped to 10 and announced as 10. 11 is clamped to 10 as well, which changes nothing,
    // so there is no second announcement.
    slider->SetValue(12);
    slider->SetValue(11);
    EXPECT_EQ(seen, (std::vector<float>{10}));
}

TEST_F(SliderTest, LoweringTheMaximumPullsTheValueIn)
{
    slider->SetMaxValue(2);
    EXPECT_FLOAT_EQ(slider->Value(), 2);
    EXPECT_EQ(seen, (std::vector<float>{2}));
    // The value does change here, but the count of announcements must stay at one.
    slider->SetValueWithoutNotify(0);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(SliderTest, ThePointerSetsTheValueAlongItsWidth)
{
    const engine::Rect r = engine::RectTransform::ScreenRect(Find("S"));
    eng->Dispatch(engine::PointerDownEvent{{r.x + r.w * 0.8f, r.y + r.h / 2}});
    EXPECT_FLOAT_EQ(slider->Value(), 8);
    // No button-up came in between, so this move continues the drag: 0.2 of the width is 2.
    eng->Dispatch(engine::PointerMoveEvent{{r.x + r.w * 0.2f, r.y + r.h / 2}});
    EXPECT_FLOAT_EQ(slider->Value(), 2);
    // The drag goes on outside the rectangle, where the value stops at the minimum.
    eng->Dispatch(engine::PointerMoveEvent{{r.x - 100, r.y + r.h / 2}});
    eng->Dispatch(engine::PointerUpEvent{{r.x - 100, r.y + r.h / 2}});
    EXPECT_FLOAT_EQ(slider->Value(), 0);
}

// A rectangle taller than the handle is a finger's area: the slider is drawn along its
// middle at the handle's size, and a press anywhere in it takes the slider.
TEST_F(SliderTest, AHandleSmallerThanTheRectangleIsDrawnAlongItsMiddle)
{
    slider->handleSize = 20;
    const engine::Rect r = engine::RectTransform::ScreenRect(Find("S"));
    engine::DrawList list;
    engine::ApproximateTextMetrics metrics;
    engine::UIDrawContext context{list, metrics, r};
    slider->Draw(context);
    std::vector<engine::Rect> fills;
    for (const auto& command : list.commands)
        if (const auto* fill = std::get_if<engine::FillRectCommand>(&command))
            fills.push_back(fill->rect);
    // Fills are checked by drawing order: the full-width bar comes first and the handle last, on
    // top.
    ASSERT_EQ(fills.size(), 3u);
    // The value 3 of 10 puts the handle's centre at 0.3 of the width; 10 is half its size.
    // Vertically it starts at (40 - 20) / 2 = 10, and the bar, 6 high, at (40 - 6) / 2 = 17.
    const float handleX = r.x + r.w * 0.3f - 10;
    EXPECT_EQ(fills[2], (engine::Rect{handleX, r.y + 10, 20, 20}));
    EXPECT_EQ(fills[0], (engine::Rect{r.x, r.y + 17, r.w, 6}));
    // Only 2 below the top edge, so above the drawn handle's band, which starts at 10.
    eng->Dispatch(engine::PointerDownEvent{{r.x + r.w * 0.8f, r.y + 2}});
    eng->Dispatch(engine::PointerUpEvent{{r.x + r.w * 0.8f, r.y + 2}});
    EXPECT_FLOAT_EQ(slider->Value(), 8);
}

TEST_F(SliderTest, ArrowKeysStepTheFocusedSlider)
{
    Click("S"); // focuses it, and sets the value to the middle
    ASSERT_FLOAT_EQ(slider->Value(), 5);
    // One whole step per key: 5 + 1 + 1 - 1 = 6.
    eng->Dispatch(engine::KeyDownEvent{engine::Key::Right});
    eng->Dispatch(engine::KeyDownEvent{engine::Key::Right});
    eng->Dispatch(engine::KeyDownEvent{engine::Key::Left});
    EXPECT_FLOAT_EQ(slider->Value(), 6);
}

struct KeyCase {
    // Becomes part of the test's name, so it must be unique and hold no spaces.
    const char* name;
    float from;
    engine::Key key;
    float value;
};

// Test names and failures show the case, not its bytes.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class SliderKeys : public UIFixture, public ::testing::WithParamInterface<KeyCase> {};

// A long whole-number range, as the trade dialog's counts are: a page is a tenth of it.
TEST_P(SliderKeys, PageAndEndKeysMoveTheFocusedSlider)
{
    Build(R"(<Object name="Long"><RectTransform sizeDelta="400,40"/>
               <Slider minValue="0" maxValue="200" wholeNumbers="true"/></Object>)");
    auto* slider = Find("Long").GetComponent<engine::Slider>();
    Frame();
    Click("Long");
    // Has to follow the click, which gives the focus but also sets the value to the middle, 100.
    slider->SetValue(GetParam().from);
    eng->Dispatch(engine::KeyDownEvent{GetParam().key});
    EXPECT_FLOAT_EQ(slider->Value(), GetParam().value);
}

// A tenth of 200 is 20, so 50 goes to 70 or 30. From 195 the sum 215 stops at 200, and from 5 the
// result -15 stops at 0.
INSTANTIATE_TEST_SUITE_P(
    SliderTest, SliderKeys,
    ::testing::Values(KeyCase{"HomeGoesToTheMinimum", 50, engine::Key::Home, 0},
                      KeyCase{"EndGoesToTheMaximum", 50, engine::Key::End, 200},
                      KeyCase{"PageUpAddsATenth", 50, engine::Key::PageUp, 70},
                      KeyCase{"PageDownTakesATenth", 50, engine::Key::PageDown, 30},
                      KeyCase{"PageUpStopsAtTheMaximum", 195, engine::Key::PageUp, 200},
                      KeyCase{"PageDownStopsAtTheMinimum", 5, engine::Key::PageDown, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
