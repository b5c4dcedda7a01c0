/*
 * Presses, moves and releases a pointer on a window's handle and checks where the window's
 * anchored position ends up. The fixture builds the window, DragBy feeds the pointer events to the
 * engine, and the tests then read the position. Pointer coordinates run y down while anchored
 * positions run y up, so a drag of (40, 30) is expected to give (40, -30).
 */
#include "unit/engine/ui/UIFixture.h"

#include "UI/Common/UIDrag.h"

#include <ostream>

namespace {

// A 300x200 window centred on the 720x1280 screen, dragged by a handle on its top edge.
class UIDragTest : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        Build(R"(<Object name="Window" id="w"><RectTransform sizeDelta="300,200"/><Image/>
          <Object name="Handle"><RectTransform anchorMin="0,1" anchorMax="1,1" pivot="0.5,1" sizeDelta="0,40"/>
            <Image/><UIDrag root="w"/></Object></Object>)");
        window = Find("Window").GetComponent<engine::RectTransform>();
    }

    // Drags the handle by (dx, dy) canvas pixels, y down.
    void DragBy(float dx, float dy)
    {
        // Looked up on each call, so a second drag presses the handle where the first one left it.
        const engine::Vec2 from = Centre("Handle");
        eng->Dispatch(engine::PointerDownEvent{from});
        eng->Dispatch(engine::PointerMoveEvent{{from.x + dx / 2, from.y + dy / 2}});
        eng->Dispatch(engine::PointerMoveEvent{{from.x + dx, from.y + dy}});
        eng->Dispatch(engine::PointerUpEvent{{from.x + dx, from.y + dy}});
    }

    engine::RectTransform* window = nullptr;
};

struct DragCase {
    const char* name;
    float dx, dy;
    engine::Vec2 position;
};

// Test names and failures show the case, not its bytes.
void PrintTo(const DragCase& c, std::ostream* os)
{
    *os << c.name;
}

class UIDragMoves : public UIDragTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(UIDragMoves, FollowsThePointerWithinReach)
{
    DragBy(GetParam().dx, GetParam().dy);
    // At x = 460 the window's left edge is at 360 + 460 - 150 = 670, which leaves 50 of its 300
    // pixels on the 720 wide screen.
    EXPECT_EQ(window->AnchoredPosition(), GetParam().position) << GetParam().name;
}

// cx = (300 + 720) / 2 - 50 = 460; top = (1280 - 200) / 2 = 540; bottom = 540 - 1280 + 50.
INSTANTIATE_TEST_SUITE_P(UIDragTest, UIDragMoves,
                         ::testing::Values(DragCase{"free", 40, 30, {40, -30}},
                                           DragCase{"far left", -2000, 0, {-460, 0}},
                                           DragCase{"far right", 2000, 0, {460, 0}},
                                           DragCase{"up to the top edge", 0, -2000, {0, 540}},
                                           DragCase{"down to the bottom", 0, 2000, {0, -690}}));

TEST_F(UIDragTest, EachDragStartsFromWhereTheLastOneLeftTheWindow)
{
    DragBy(40, 0);
    DragBy(0, 50);
    EXPECT_EQ(window->AnchoredPosition(), (engine::Vec2{40, -50}));
    // The second press has replaced the first drag's start with the position that drag ended at.
    EXPECT_EQ(Find("Handle").GetComponent<UIDrag>()->rootBegin, (engine::Vec2{40, 0}));
}

} // namespace
