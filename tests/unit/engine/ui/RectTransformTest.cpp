/*
 * Checks where RectTransform and the two layout groups put objects on the canvas. Each test builds
 * a small tree from XML and compares ScreenRect with a rectangle worked out by hand. Anchors,
 * pivots and anchoredPosition count y upwards, while the resulting rectangles count it downwards
 * from the top. The layout group tests run the EventSystem's Layout() before they read a
 * rectangle.
 */
#include "UIFixture.h"

#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/VerticalLayout.h"

#include <string>

#include <ostream>

namespace {

struct RectCase {
    // Shown in failure messages only, so it may contain spaces.
    const char* name;
    const char* attributes; // of the child's RectTransform, inside a 400x200 parent at 100,100
    engine::Rect rect;      // on the canvas, y down
};

// Test names and failures show the case, not its bytes.
void PrintTo(const RectCase& c, std::ostream* os)
{
    *os << c.name;
}

class RectTransformCases : public UIFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTransformCases, PlaceTheRectangleOnTheCanvas)
{
    // The parent hangs from the canvas's top left corner, and its y of -100 moves it down. The
    // child's tag is left open so that the case's attributes complete it.
    Build(std::string(
              R"(<Object name="Parent"><RectTransform anchorMin="0,1" anchorMax="0,1" pivot="0,1"
        anchoredPosition="100,-100" sizeDelta="400,200"/><Object name="Child"><RectTransform )") +
          GetParam().attributes + "/></Object></Object>");
    EXPECT_EQ(engine::RectTransform::ScreenRect(Find("Child")), GetParam().rect) << GetParam().name;
}

// Centred: x is 100 + (400 - 100) / 2 = 250 and y is 100 + (200 - 50) / 2 = 175. Moving up by 20
// lowers y to 155. With stretched anchors sizeDelta is added to the parent's size, so -20 gives a
// width of 380 with 10 free on either side.
INSTANTIATE_TEST_SUITE_P(
    RectTransformTest, RectTransformCases,
    ::testing::Values(RectCase{"centred", R"(sizeDelta="100,50")", {250, 175, 100, 50}},
                      RectCase{"moved up and right",
                               R"(anchoredPosition="10,20" sizeDelta="100,50")",
                               {260, 155, 100, 50}},
                      RectCase{"stretched with a margin",
                               R"(anchorMin="0,0" anchorMax="1,1" sizeDelta="-20,-40")",
                               {110, 120, 380, 160}},
                      RectCase{"top right corner",
                               R"(anchorMin="1,1" anchorMax="1,1" pivot="1,1" sizeDelta="60,30")",
                               {440, 100, 60, 30}},
                      RectCase{"bottom strip",
                               R"(anchorMin="0,0" anchorMax="1,0" pivot="0.5,0" sizeDelta="0,40")",
                               {100, 260, 400, 40}}));

class LayoutGroupTest : public UIFixture {};

// A tall phone's canvas is taller: what stretches grows with it, what keeps to the bottom
// moves down with the edge.
TEST_F(UIFixture, RootsAreLaidOutOnTheEnginesCanvas)
{
    // On 1600 the list is 1600 - 700 = 900 high and starts 300 below the top. The bar's top is at
    // 1600 - 8 - 100 = 1492.
    eng->SetCanvas({720, 1600});
    Build(R"(<Object name="Screen">
      <Object name="List"><RectTransform anchorMin="0,0" anchorMax="1,1" pivot="0.5,1"
        anchoredPosition="0,-300" sizeDelta="0,-700"/></Object>
      <Object name="Bar"><RectTransform anchorMin="0,0" anchorMax="1,0" pivot="0.5,0"
        anchoredPosition="0,8" sizeDelta="0,100"/></Object>
    </Object>)");
    EXPECT_EQ(engine::RectTransform::ScreenRect(Find("List")), (engine::Rect{0, 300, 720, 900}));
    EXPECT_EQ(engine::RectTransform::ScreenRect(Find("Bar")), (engine::Rect{0, 1492, 720, 100}));
}

TEST_F(LayoutGroupTest, VerticalStacksWithPaddingAndSpacingSkippingInactiveChildren)
{
    // The width is 300 - 10 - 20 = 270, replacing the children's own 50. B starts at 5 + 40 + 8 =
    // 53; if the inactive child took up space or spacing, B would be lower.
    Build(
        R"(<Object name="List"><RectTransform anchorMin="0,1" anchorMax="0,1" pivot="0,1" sizeDelta="300,500"/>
      <VerticalLayout paddingLeft="10" paddingRight="20" paddingTop="5" spacing="8"/>
      <Object name="A"><RectTransform sizeDelta="50,40"/></Object>
      <Object name="Gone" active="false"><RectTransform sizeDelta="50,40"/></Object>
      <Object name="B"><RectTransform sizeDelta="50,60"/></Object></Object>)");
    eng->Service<engine::EventSystem>().Layout();
    EXPECT_EQ(engine::RectTransform::ScreenRect(Find("A")), (engine::Rect{10, 5, 270, 40}));
    EXPECT_EQ(engine::RectTransform::ScreenRect(Find("B")), (engine::Rect{10, 53, 270, 60}));
}

TEST_F(LayoutGroupTest, HorizontalKeepsSizesWhenNotStretchingAndFitsItsWidth)
{
    // B starts at 4 + 50 + 10 = 64, and the row grows from 10 to 4 + 50 + 10 + 70 + 6 = 140. B's
    // pivot is at its bottom left, yet its top must still land at 0, so placement has to allow for
    // the pivot.
    Build(
        R"(<Object name="Row"><RectTransform anchorMin="0,1" anchorMax="0,1" pivot="0,1" sizeDelta="10,100"/>
      <HorizontalLayout paddingLeft="4" paddingRight="6" spacing="10" stretchChildren="false" fitContent="true"/>
      <Object name="A"><RectTransform sizeDelta="50,40"/></Object>
      <Object name="B"><RectTransform pivot="0,0" sizeDelta="70,30"/></Object></Object>)");
    eng->Service<engine::EventSystem>().Layout();
    EXPECT_EQ(engine::RectTransform::ScreenRect(Find("A")), (engine::Rect{4, 0, 50, 40}));
    EXPECT_EQ(engine::RectTransform::ScreenRect(Find("B")), (engine::Rect{64, 0, 70, 30}));
    EXPECT_FLOAT_EQ(engine::RectTransform::ScreenRect(Find("Row")).w, 140);
}

} // namespace
