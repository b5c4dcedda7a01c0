/*
 * Checks how the UI routes pointer, keyboard and text input, and how it draws focus, opacity and
 * scrolling. Each fixture builds a small scene from markup, then feeds events through the engine's
 * Dispatch or asks for a frame with Draw, and the tests read back click logs, the selected
 * control, rectangles or draw commands. Event points and screen rectangles count y downwards,
 * while anchoredPosition in the markup counts it upwards, so a negative offset lies lower on the
 * screen. Layout has to run before a test reads sizes that a VerticalLayout computes.
 */
#include "UIFixture.h"
#include "unit/StubBackend.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Records the drag events it is given.
class DragRecorder : public engine::Component, public engine::PointerHandler {
public:
    // Returns true to accept the drag, so that the later drag and end calls arrive and the log
    // shows the whole sequence.
    bool OnBeginDrag(const engine::PointerEventData& e) override
    {
        events.push_back("begin " + Describe(e));
        return true;
    }
    void OnDrag(const engine::PointerEventData& e) override
    {
        events.push_back("drag " + Describe(e));
    }
    void OnEndDrag(const engine::PointerEventData&) override { events.push_back("end"); }

    std::vector<std::string> events;

private:
    // The casts cut off fractions, so a test must cast its expected coordinates the same way
    // before comparing strings.
    static std::string Describe(const engine::PointerEventData& e)
    {
        return std::to_string(static_cast<int>(e.position.x)) + "," +
               std::to_string(static_cast<int>(e.position.y));
    }
};

// Registering the type is what allows the markup in EventSystemTest to create it with a
// DragRecorder tag.
ENGINE_REGISTER_COMPONENT(DragRecorder, ENGINE_NO_PROPERTIES);

// A backend that only records where text input is wanted.
class InputAreaBackend : public StubBackend {
public:
    void SetTextInputArea(std::optional<engine::Rect> caret) override { areas.push_back(caret); }
    void SetTextInputField(std::optional<engine::Rect> field) override { fields.push_back(field); }

    // One entry per call, in call order; an empty optional records that the area was withdrawn.
    // Tests look at the last entry, so extra calls in between do no harm.
    std::vector<std::optional<engine::Rect>> areas;
    std::vector<std::optional<engine::Rect>> fields;
};

// With the canvas centre at 360,640, Under spans x 210 to 510, Over 360 to 560 and Ghost 160 to
// 360. Both later objects overlap Under, so a click in an overlap shows which of the two takes the
// pointer.
class EventSystemTest : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        Build(R"(<Object name="Screen">
          <Object name="Under"><RectTransform sizeDelta="300,300"/><Image/><Button/></Object>
          <Object name="Over"><RectTransform anchoredPosition="100,0" sizeDelta="200,200"/><Image/><Button/>
            <Object name="Label"><RectTransform sizeDelta="50,50"/><Text text="上"/></Object>
          </Object>
          <Object name="Ghost"><RectTransform anchoredPosition="-100,0" sizeDelta="200,200"/>
            <OpacityGroup blocksRaycasts="false"/><Image/></Object>
          <Object name="Handle"><RectTransform anchoredPosition="0,400" sizeDelta="100,100"/><DragRecorder/></Object>
        </Object>)");
        // The listener copies the pointer to a string literal, which outlives the loop, and
        // reaches the log through the fixture.
        for (const char* name : {"Under", "Over"})
            Find(name).GetComponent<engine::Button>()->OnClick().AddListener(
                [this, name] { clicks.push_back(name); });
    }

    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, TheTopmostTargetGetsTheClick)
{
    // Over's centre is at x 460, which Under covers as well; a single entry shows that the click
    // does not also go to the button beneath.
    Click(Centre("Over"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over"}));
    // A caption takes no pointer: its button does.
    Click(Centre("Label"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Over"}));
}

TEST_F(EventSystemTest, AGroupThatLetsThePointerThroughDoesNotCover)
{
    // Ghost's centre, x 260, lies inside Under too. Ghost has an Image and comes later in the
    // scene, so without blocksRaycasts="false" it would be the target.
    Click(Centre("Ghost"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Under"}));
    EXPECT_EQ(eng->Service<engine::EventSystem>().Raycast(Centre("Ghost")), &Find("Under"));
}

TEST_F(EventSystemTest, HiddenAndDisabledButtonsDoNotClick)
{
    // Under's centre, x 360, sits on Over's left edge, so Over is hidden first to leave Under as
    // the target.
    Find("Over").SetActive(false);
    Click(Centre("Under"));
    // The second click lands on the same point, but the button is no longer interactable, so the
    // log keeps its single entry from the first.
    Find("Under").GetComponent<engine::Button>()->SetInteractable(false);
    Click(Centre("Under"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Under"}));
}

// Two small buttons 20 px apart, a large one, a tiny one, and a dialog layer drawn over
// them whose backdrop covers the screen once it is shown. Canvas centre: 360,640.
class FingerTest : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        // Around the centre, A spans x 340 to 380 and y 625 to 655, and B x 400 to 440. Big spans
        // y 790 to 890 and Tiny y 900 to 920, which leaves a 10 px gap between those two. The
        // points pressed in the tests are chosen from these edges.
        Build(R"(<Object name="Screen">
          <Object name="A"><RectTransform anchoredPosition="0,0" sizeDelta="40,30"/><Image/><Button/></Object>
          <Object name="B"><RectTransform anchoredPosition="60,0" sizeDelta="40,30"/><Image/><Button/></Object>
          <Object name="Big"><RectTransform anchoredPosition="0,-200" sizeDelta="300,100"/><Image/><Button/></Object>
          <Object name="Tiny"><RectTransform anchoredPosition="0,-270" sizeDelta="20,20"/><Image/><Button/></Object>
        </Object>)");
        // A layer drawn over the screen inside the same canvas, as the game's dialogs are.
        dialog = &Build(R"(<Object name="Layer">
          <Object name="Backdrop"><Image/></Object>
          <Object name="OK"><RectTransform anchoredPosition="0,300" sizeDelta="40,30"/><Image/><Button/></Object>
        </Object>)");
        // The layer starts hidden so that its backdrop does not swallow presses in tests that
        // don't show it. Find still reaches OK inside the inactive layer, so its listener can be
        // added below.
        dialog->SetActive(false);
        for (const char* name : {"A", "B", "Big", "Tiny", "OK"})
            Find(name).GetComponent<engine::Button>()->OnClick().AddListener(
                [this, name] { clicks.push_back(name); });
    }

    // Where presses at `points` went, "-" for none.
    std::vector<std::string> Presses(std::initializer_list<engine::Vec2> points)
    {
        std::vector<std::string> out;
        for (engine::Vec2 p : points) {
            // Clearing before each press ties every result to its own point. Afterwards the log
            // holds only what the last press caused.
            clicks.clear();
            Click(p);
            out.push_back(clicks.empty() ? "-" : clicks.front());
        }
        return out;
    }

    engine::EventSystem& Events() { return eng->Service<engine::EventSystem>(); }

    engine::GameObject* dialog = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(FingerTest, WithoutAFingerSizeOnlyTheDrawnRectangleTakesPresses)
{
    const engine::Vec2 a = Centre("A");
    // A reaches 15 px below and 20 px left of its middle, so the second and third points miss it
    // by 2 px each.
    EXPECT_EQ(Presses({a, {a.x, a.y + 17}, {a.x - 22, a.y}}),
              (std::vector<std::string>{"A", "-", "-"}));
}

TEST_F(FingerTest, APressBesideASmallButtonReachesTheNearestWithinAFingersReach)
{
    // A target of 96 px reaches 48 px to each side of a small control's middle, which is why 40 px
    // away hits while 49 and 50 miss. At a.x + 25, or x 385, A's edge is 5 px away and B's 15, so
    // A wins; at x 395 the distances swap and B wins.
    Events().SetSmallestTarget(96);
    const engine::Vec2 a = Centre("A");
    // Below and left of A within 48 px of its middle; beyond; between A and B the nearer
    // edge wins; beside Big, whose own rectangle is larger than a finger, nothing grows.
    EXPECT_EQ(Presses({{a.x, a.y + 40},
                       {a.x - 40, a.y},
                       {a.x - 50, a.y},
                       {a.x, a.y - 49},
                       {a.x + 25, a.y},
                       {a.x + 35, a.y}}),
              (std::vector<std::string>{"A", "A", "-", "-", "A", "B"}));
    const engine::Rect big = engine::RectTransform::ScreenRect(Find("Big"));
    // The point is 5 px left of Big at half its height. Big measures 300 by 100, more than 96 both
    // ways, so it gains no margin.
    EXPECT_EQ(Presses({{big.x - 5, big.y + 50}}), (std::vector<std::string>{"-"}));
}

TEST_F(FingerTest, APressOnAControlKeepsItAndADialogKeepsTheScreenUnderItAway)
{
    Events().SetSmallestTarget(96);
    // Tiny's grown area reaches into Big; a press on Big is Big's.
    const engine::Rect big = engine::RectTransform::ScreenRect(Find("Big"));
    const engine::Vec2 tiny = Centre("Tiny");
    // The first point, y 885, is within 48 px of Tiny's middle at 910 but inside Big's own
    // rectangle, so Big keeps it. The second, y 895, falls in the gap between them, where Tiny's
    // enlarged area takes it.
    EXPECT_EQ(Presses({{tiny.x, big.y + big.h - 5}, {tiny.x, tiny.y - 15}}),
              (std::vector<std::string>{"Big", "Tiny"}));
    dialog->SetActive(true);
    const engine::Vec2 a = Centre("A");
    const engine::Vec2 ok =
        engine::RectTransform::ScreenRect(*dialog->FindDescendant("OK")).Center();
    // Both points lie 40 px below a button and on the backdrop. A is drawn under the backdrop and
    // gets nothing, whereas OK is drawn over it and still has its enlarged area.
    EXPECT_EQ(Presses({{a.x, a.y + 40}, {ok.x, ok.y + 40}}), (std::vector<std::string>{"-", "OK"}));
}

TEST_F(EventSystemTest, AReleaseAwayFromThePressIsNoClick)
{
    eng->Dispatch(engine::PointerDownEvent{Centre("Over")});
    // The corner point is outside every object the fixture lays out, so press and release have
    // different targets.
    eng->Dispatch(engine::PointerUpEvent{{5, 5}});
    EXPECT_TRUE(clicks.empty());
}

// A second finger on a phone starts a pinch: the first one's press lets go unclicked.
TEST_F(EventSystemTest, APressTheSystemTookOverIsNoClick)
{
    eng->Dispatch(engine::PointerDownEvent{Centre("Over")});
    // The release is on the button itself, so nothing but the flag can keep it from being a click.
    eng->Dispatch(engine::PointerUpEvent{Centre("Over"), true});
    EXPECT_TRUE(clicks.empty());
    // An ordinary click afterwards must work, which shows that the cancelled press left no state
    // behind.
    Click(Centre("Over"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over"}));
}

TEST_F(EventSystemTest, DragsReachTheirHandlerInScreenPixelsWithYUp)
{
    const engine::Vec2 from = Centre("Handle");
    eng->Dispatch(engine::PointerDownEvent{from});
    // One move of 20 px is enough to start the drag, and it produces two calls: a begin that
    // reports the press point, then a drag with the new position.
    eng->Dispatch(engine::PointerMoveEvent{{from.x + 20, from.y}});
    eng->Dispatch(engine::PointerMoveEvent{{from.x + 20, from.y - 30}});
    // The hook has to report animation while the drag is under way and stop once the pointer is
    // released.
    EXPECT_TRUE(eng->GetHooks().animating());
    eng->Dispatch(engine::PointerUpEvent{{from.x + 20, from.y - 30}});
    const auto& events = Find("Handle").GetComponent<DragRecorder>()->events;
    // Events count y from the top, the handler from the bottom of a 1280 px screen. Handle's
    // centre at y 240 becomes 1040, and moving up to 210 becomes 1070, hence y + 30 in the last
    // drag.
    const int x = static_cast<int>(from.x), y = static_cast<int>(1280 - from.y);
    const auto at = [](int px, int py) { return std::to_string(px) + "," + std::to_string(py); };
    EXPECT_EQ(events, (std::vector<std::string>{"begin " + at(x, y), "drag " + at(x + 20, y),
                                                "drag " + at(x + 20, y + 30), "end"}));
    EXPECT_FALSE(eng->GetHooks().animating());
}

TEST_F(EventSystemTest, DestroyingThePressedObjectForgetsIt)
{
    eng->Dispatch(engine::PointerDownEvent{Centre("Handle")});
    // Moving 40 px makes the object a drag target as well as the pressed one, so both references
    // have to be dropped when it is destroyed.
    eng->Dispatch(engine::PointerMoveEvent{{Centre("Handle").x + 40, Centre("Handle").y}});
    engine::GameObject::Destroy(&Find("Handle"));
    // A frame runs between Destroy and the check, so that the removal has taken effect by then.
    Frame();
    EXPECT_FALSE(eng->Service<engine::EventSystem>().PointerHeld());
    // These two events have no expectation of their own; they exercise a move and a release after
    // the handler is gone, which must not reach the destroyed component.
    eng->Dispatch(engine::PointerMoveEvent{{10, 10}});
    eng->Dispatch(engine::PointerUpEvent{{10, 10}});
}

// "Over" stands for a dialog over the screen: while it is the focus scope, Tab walks its
// own button only, and a focus left on the covered button takes neither Enter nor text.
TEST_F(EventSystemTest, TheFocusScopeConfinesTabEnterAndTyping)
{
    Build(R"(<Object name="Field"><RectTransform anchoredPosition="0,-400" sizeDelta="300,60"/>
              <InputField/></Object>)");
    auto& events = eng->Service<engine::EventSystem>();
    auto* under = Find("Under").GetComponent<engine::Button>();
    auto* over = Find("Over").GetComponent<engine::Button>();
    auto* field = Find("Field").GetComponent<engine::InputField>();
    const auto key = [this](engine::Key k) { eng->Dispatch(engine::KeyDownEvent{k}); };

    // Under is selected before the scope is set, which gives the focus left behind on a covered
    // control.
    events.SetSelected(under);
    engine::GameObject* scope = &Find("Over");
    // The callback captures the local variable by reference, so assigning to scope later changes
    // the answer without registering again. For the same reason it must be removed before this
    // function returns.
    events.SetFocusScope([&scope] { return scope; });
    key(engine::Key::Return);
    EXPECT_TRUE(clicks.empty());
    // The key does more than miss the covered button: the stale focus is dropped as well.
    EXPECT_EQ(events.Selected(), nullptr);
    // Over has the one button inside the scope, so each Tab comes back to it; several rounds would
    // reveal a step out to Under or Field.
    for (int i = 0; i < 4; ++i) {
        key(engine::Key::Tab);
        EXPECT_EQ(events.Selected(), over);
    }
    key(engine::Key::Return);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over"}));

    // Selecting the field from code does not get round the scope: the typed letter must not reach
    // its text.
    events.SetSelected(field);
    eng->Dispatch(engine::TextInputEvent{"x"});
    EXPECT_EQ(field->GetText(), "");

    // No dialog: every control takes the focus again.
    scope = nullptr;
    std::vector<engine::Selectable*> seen;
    // Three Tabs visit the controls in the order they were built, starting with Under.
    for (int i = 0; i < 3; ++i) {
        key(engine::Key::Tab);
        seen.push_back(events.Selected());
    }
    EXPECT_EQ(seen, (std::vector<engine::Selectable*>{under, over, field}));
    // Removes the callback while the variable it refers to is still alive.
    events.SetFocusScope(nullptr);
}

TEST_F(EventSystemTest, FocusTellsTheBackendWhereTextGoes)
{
    InputAreaBackend backend;
    // The engine is given a pointer to a local object, so the backend is detached again at the end
    // of the test.
    eng->SetBackend(&backend);
    Build(R"(<Object name="Field"><RectTransform anchoredPosition="0,-400" sizeDelta="300,60"/>
              <InputField/></Object>)");
    Click("Field");
    // These are ASSERTs because calling back() on an empty vector, or reading an empty optional,
    // would be undefined behaviour in the lines that follow.
    ASSERT_FALSE(backend.areas.empty());
    ASSERT_TRUE(backend.areas.back().has_value());
    const engine::Rect field = engine::RectTransform::ScreenRect(Find("Field"));
    // Just the centre of the caret area is compared, so the test does not depend on the caret's
    // exact size or position.
    EXPECT_TRUE(field.Contains(backend.areas.back()->Center()));
    // The whole field too, where a long press would paste.
    ASSERT_FALSE(backend.fields.empty());
    ASSERT_TRUE(backend.fields.back().has_value());
    EXPECT_EQ(backend.fields.back()->x, field.x);
    EXPECT_EQ(backend.fields.back()->y, field.y);
    EXPECT_EQ(backend.fields.back()->w, field.w);
    EXPECT_EQ(backend.fields.back()->h, field.h);
    // A click on empty space takes the focus away, and both areas must then be withdrawn with an
    // empty optional.
    Click(engine::Vec2{5, 5});
    EXPECT_FALSE(backend.areas.back().has_value());
    EXPECT_FALSE(backend.fields.back().has_value());
    eng->SetBackend(nullptr);
}

// What a dialog sees through the unhandled-key handler: Enter after a field submitted, any
// key with nothing focused, and never a key a control used or Enter that pressed a button.
TEST_F(EventSystemTest, KeysNoControlUsedReachTheUnhandledKeyHandler)
{
    Build(R"(<Object name="Field"><RectTransform anchoredPosition="0,-400" sizeDelta="300,60"/>
              <InputField/></Object>)");
    std::vector<engine::Key> unhandled;
    auto& events = eng->Service<engine::EventSystem>();
    events.SetUnhandledKeyHandler([&](engine::Key key) { unhandled.push_back(key); });
    // Sends the release along with the press, so the expected list also shows that key releases
    // add no entries.
    const auto press = [&](engine::Key key) {
        eng->Dispatch(engine::KeyDownEvent{key});
        eng->Dispatch(engine::KeyUpEvent{key});
    };
    // Nothing is focused yet, so both of these keys are reported.
    press(engine::Key::Return);
    press(engine::Key::Escape);
    Click("Field");
    // The field is empty, so there is nothing to delete, yet the key still counts as used and is
    // not reported.
    press(engine::Key::Backspace);
    // Enter both ends the edit, leaving nothing selected, and is passed on; it is the third and
    // last entry of the expected list.
    press(engine::Key::Return);
    EXPECT_EQ(events.Selected(), nullptr);
    events.SetSelected(Find("Over").GetComponent<engine::Button>());
    press(engine::Key::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"Over"});
    EXPECT_EQ(unhandled, (std::vector<engine::Key>{engine::Key::Return, engine::Key::Escape,
                                                   engine::Key::Return}));
}

// The ring shows for a control reached with Tab and for a text field, not after a click.
TEST_F(EventSystemTest, TheFocusRingFollowsKeyboardFocus)
{
    // Counts draw commands in a fresh list each time. The ring adds commands of its own, so the
    // count reveals it without depending on its shape or colour.
    const auto commands = [&] {
        engine::DrawList frame;
        eng->Draw(frame);
        return frame.commands.size();
    };
    const size_t plain = commands();
    // The click focuses nothing visibly: the same number of commands means that no ring was added.
    Click("Over");
    EXPECT_EQ(commands(), plain);
    eng->Dispatch(engine::KeyDownEvent{engine::Key::Tab});
    ASSERT_NE(eng->Service<engine::EventSystem>().Selected(), nullptr);
    EXPECT_GT(commands(), plain);
    // Clicking empty space removes the ring, and the count returns to its starting value.
    Click(engine::Vec2{5, 5});
    EXPECT_EQ(commands(), plain);
}

// Relative luminance of an sRGB colour: each channel is scaled to 0..1, made linear and weighted.
// The weights add up to 1, so black gives 0 and white gives 1. Alpha plays no part.
double Luminance(engine::Color c)
{
    const auto channel = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(engine::Color a, engine::Color b)
{
    const double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores, and has to be unique in the suite. The colour is pasted into the markup as it
// stands.
struct Backdrop {
    const char* name;
    const char* color;
};

// Test names and failures show the case, not its bytes.
void PrintTo(const Backdrop& c, std::ostream* os)
{
    *os << c.name;
}

class FocusRingContrast : public UIFixture, public ::testing::WithParamInterface<Backdrop> {};

// The ring must stand out from whatever the control sits on: some band of it, closed all
// the way round, at 3:1 or better against the backdrop.
TEST_P(FocusRingContrast, SomeClosedBandStandsOutFromTheBackdrop)
{
    Build(std::string(R"(<Object name="Bar"><RectTransform sizeDelta="600,200"/><Image color=")") +
          GetParam().color + R"("/>
            <Object name="Control"><RectTransform sizeDelta="200,80"/><Image color="#808080"/><Button/></Object>
          </Object>)");
    // This frame, drawn before anything has focus, is the baseline that tells the ring's commands
    // from the rest.
    engine::DrawList plain;
    eng->Draw(plain);
    eng->Dispatch(engine::KeyDownEvent{engine::Key::Tab});
    ASSERT_EQ(&eng->Service<engine::EventSystem>().Selected()->Object(), &Find("Control"));
    engine::DrawList ringed;
    eng->Draw(ringed);
    ASSERT_GT(ringed.commands.size(), plain.commands.size());

    // The colour is taken from the drawn frame rather than parsed from the parameter. Bar is the
    // one object 600 px wide, so the width identifies it; another object of that width would break
    // the lookup.
    engine::Color backdrop{};
    for (const auto& command : plain.commands)
        if (const auto* fill = std::get_if<engine::FillRectCommand>(&command);
            fill && fill->rect.w == 600)
            backdrop = fill->color;
    const engine::Rect control = engine::RectTransform::ScreenRect(Find("Control"));
    double best = 0;
    std::map<uint32_t, std::vector<engine::Rect>> bands;
    // Everything past the plain frame's length is treated as the ring, which relies on the ring
    // being drawn last. std::get throws if one of those commands is not a filled rectangle.
    for (size_t i = plain.commands.size(); i < ringed.commands.size(); ++i) {
        const auto& fill = std::get<engine::FillRectCommand>(ringed.commands[i]);
        const engine::Color c = fill.color;
        // Groups the rectangles by colour with alpha left out, so each band of a ring with several
        // colours is judged separately.
        bands[(uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b].push_back(fill.rect);
    }
    for (const auto& [rgb, rects] : bands) {
        // Closed: the band passes outside the middle of each of the control's sides.
        const float mx = control.x + control.w / 2, my = control.y + control.h / 2;
        // One rectangle on a side is enough, so a band may be made of four strips, but each side
        // needs its own.
        const auto passes = [&](auto onSide) {
            return std::any_of(rects.begin(), rects.end(), onSide);
        };
        // The four tests are top, bottom, left and right. Each wants a rectangle that crosses the
        // middle of that side and lies wholly outside the control, so a band drawn over the
        // control itself does not count.
        const bool closed = passes([&](const engine::Rect& r) {
                                return r.x <= mx && mx <= r.x + r.w && r.y + r.h <= control.y;
                            }) &&
                            passes([&](const engine::Rect& r) {
                                return r.x <= mx && mx <= r.x + r.w && r.y >= control.y + control.h;
                            }) &&
                            passes([&](const engine::Rect& r) {
                                return r.y <= my && my <= r.y + r.h && r.x + r.w <= control.x;
                            }) &&
                            passes([&](const engine::Rect& r) {
                                return r.y <= my && my <= r.y + r.h && r.x >= control.x + control.w;
                            });
        // Unpacks the key again; each cast keeps the low eight bits, so 0x123456 yields 0x12, 0x34
        // and 0x56.
        const engine::Color c{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                              static_cast<uint8_t>(rgb), 255};
        // The best closed band decides. If no band is closed, best stays 0 and the final check
        // fails.
        if (closed) best = std::max(best, Contrast(c, backdrop));
    }
    EXPECT_GE(best, 3.0) << GetParam().color;
}

// The game's own backgrounds, and the two extremes.
INSTANTIATE_TEST_SUITE_P(
    EventSystemTest, FocusRingContrast,
    ::testing::Values(Backdrop{"DarkTopBar", "#2B2622"}, Backdrop{"WhiteCard", "#FFFFFF"},
                      Backdrop{"CreamRow", "#F3E7D6"}, Backdrop{"RedButton", "#B8432C"},
                      Backdrop{"GreenSwitch", "#2E9E6A"}, Backdrop{"MidGrey", "#777777"},
                      Backdrop{"Black", "#000000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, OpacityFoldsIntoEveryColour)
{
    // Screen is the root of the scene, so the group's alpha applies to the objects below it that
    // have no group of their own.
    Find("Screen").AddComponent<engine::OpacityGroup>().SetAlpha(0.5f);
    engine::DrawList frame;
    eng->Draw(frame);
    ASSERT_FALSE(frame.commands.empty());
    const auto& first = std::get<engine::FillRectCommand>(frame.commands[0]);
    // Half of 255 is 127.5, so 128 shows that the value is rounded and not cut off.
    EXPECT_EQ(first.color.a, 128);
    Find("Screen").GetComponent<engine::OpacityGroup>()->SetAlpha(0);
    // The same list is passed again, so Draw has to discard the previous frame's commands for it
    // to end up empty. At alpha 0 nothing is emitted, not even fully transparent fills.
    eng->Draw(frame);
    EXPECT_TRUE(frame.commands.empty());
}

class ScrollViewTest : public UIFixture {};

TEST_F(ScrollViewTest, ScrollsWithinTheContentAndClipsIt)
{
    // Content is anchored to the view's top edge and stretched to its width. Its own height is 0
    // in the markup; fitContent replaces that with the height of the rows.
    Build(R"(<Object name="View"><RectTransform sizeDelta="200,200"/><Image/><ScrollView/>
      <Object name="Content"><RectTransform anchorMin="0,1" anchorMax="1,1" pivot="0.5,1" sizeDelta="0,0"/>
        <VerticalLayout spacing="10" fitContent="true"/>
        <Object name="R0"><RectTransform sizeDelta="0,100"/><Image/><Button/></Object>
        <Object name="R1"><RectTransform sizeDelta="0,100"/><Image/><Button/></Object>
        <Object name="R2"><RectTransform sizeDelta="0,100"/><Image/><Button/></Object>
      </Object></Object>)");
    auto* view = Find("View").GetComponent<engine::ScrollView>();
    eng->Service<engine::EventSystem>().Layout();
    // Three rows of 100 and two gaps of 10 make 320. The view shows 200 of that, which leaves 120
    // to scroll.
    EXPECT_FLOAT_EQ(engine::RectTransform::ScreenRect(Find("Content")).h, 320);
    EXPECT_FLOAT_EQ(view->MaxOffset(), 120);
    // R2 starts below the view: the pointer cannot reach it there.
    const engine::Rect r2 = engine::RectTransform::ScreenRect(Find("R2"));
    EXPECT_EQ(eng->Service<engine::EventSystem>().Raycast({r2.x + 10, r2.y + 50}), nullptr);
    // The wheel asks for 500, far more than there is, so the offset has to stop at 120. R2 then
    // fills the lower half of the view and can be hit.
    eng->Dispatch(engine::ScrollEvent{Centre("View"), {0, -500}});
    EXPECT_FLOAT_EQ(view->Offset(), 120);
    EXPECT_EQ(eng->Service<engine::EventSystem>().Raycast(Centre("R2")), &Find("R2"));
    // Dragging down brings the top back, and a drag over a row is no click on it.
    bool clicked = false;
    Find("R1").GetComponent<engine::Button>()->OnClick().AddListener([&] { clicked = true; });
    const engine::Vec2 p = Centre("R1");
    eng->Dispatch(engine::PointerDownEvent{p});
    // Dragging 300 px down from an offset of 120 would lead to -180, so the offset stops at 0.
    eng->Dispatch(engine::PointerMoveEvent{{p.x, p.y + 300}});
    eng->Dispatch(engine::PointerUpEvent{{p.x, p.y + 300}});
    EXPECT_FLOAT_EQ(view->Offset(), 0);
    EXPECT_FALSE(clicked);
    engine::DrawList frame;
    eng->Draw(frame);
    // Command 0 is the view's own image, which stays outside the clip; the rows follow after the
    // push.
    EXPECT_TRUE(std::holds_alternative<engine::PushClipCommand>(frame.commands[1]));
    // Finds the first pop. The distance of 2 checked below counts the pop itself and one command
    // after it.
    const auto pop = std::find_if(frame.commands.begin(), frame.commands.end(), [](const auto& c) {
        return std::holds_alternative<engine::PopClipCommand>(c);
    });
    ASSERT_NE(pop, frame.commands.end());
    // Only the scroll bar comes after the clip: it is never cut off with the rows.
    EXPECT_EQ(frame.commands.end() - pop, 2);
}

// Tab onto a row below or above the view scrolls just far enough to show it whole.
TEST_F(ScrollViewTest, TabBringsTheFocusedRowIntoView)
{
    Build(R"(<Object name="View"><RectTransform sizeDelta="200,200"/><ScrollView/>
      <Object name="Content"><RectTransform anchorMin="0,1" anchorMax="1,1" pivot="0.5,1" sizeDelta="0,0"/>
        <VerticalLayout fitContent="true"/>
        <Object name="R0"><RectTransform sizeDelta="0,120"/><Image/><Button/></Object>
        <Object name="R1"><RectTransform sizeDelta="0,120"/><Image/><Button/></Object>
        <Object name="R2"><RectTransform sizeDelta="0,120"/><Image/><Button/></Object>
      </Object></Object>)");
    auto* view = Find("View").GetComponent<engine::ScrollView>();
    const auto key = [this](engine::Key k) { eng->Dispatch(engine::KeyDownEvent{k}); };
    // Screen rectangles count y downwards, so y is the top edge. The margin of 0.01 absorbs float
    // rounding when a row lies exactly on the view's edge.
    const auto shown = [&](const char* row) {
        const engine::Rect box = engine::RectTransform::ScreenRect(Find("View"));
        const engine::Rect r = engine::RectTransform::ScreenRect(Find(row));
        return r.y >= box.y - 0.01f && r.y + r.h <= box.y + box.h + 0.01f;
    };
    key(engine::Key::Tab);
    EXPECT_FLOAT_EQ(view->Offset(), 0);
    key(engine::Key::Tab);
    EXPECT_TRUE(shown("R1"));
    // R1 spans 120 to 240 in the content and the view is 200 high, so 40 is the smallest offset
    // that shows all of it.
    EXPECT_FLOAT_EQ(view->Offset(), 40);
    // R2 ends at 360, which takes the largest offset, 160.
    key(engine::Key::Tab);
    EXPECT_TRUE(shown("R2"));
    key(engine::Key::Tab); // round to the first row, at the top again
    EXPECT_TRUE(shown("R0"));
    EXPECT_FLOAT_EQ(view->Offset(), 0);
}

// The bar inside the view's right edge: as long as the view is to the content, at the top
// when the view is, at the bottom when it has scrolled all the way; none when all fits.
TEST_F(ScrollViewTest, ABarShowsThatAndWhereTheContentScrolls)
{
    Build(R"(<Object name="View"><RectTransform sizeDelta="200,200"/><ScrollView/>
      <Object name="Content"><RectTransform anchorMin="0,1" anchorMax="1,1" pivot="0.5,1" sizeDelta="0,0"/>
        <VerticalLayout fitContent="true"/>
        <Object name="R0"><RectTransform sizeDelta="0,150"/></Object>
        <Object name="R1"><RectTransform sizeDelta="0,150"/></Object>
        <Object name="R2"><RectTransform sizeDelta="0,100"/></Object>
      </Object></Object>)");
    auto* view = Find("View").GetComponent<engine::ScrollView>();
    const engine::Rect box = engine::RectTransform::ScreenRect(Find("View"));
    // Neither the view nor its rows have an image here, so a filled rectangle at the end of the
    // frame can only be the bar. With no commands, or another kind of command last, the result is
    // empty.
    const auto bar = [&]() -> std::optional<engine::Rect> {
        engine::DrawList frame;
        eng->Draw(frame);
        if (frame.commands.empty()) return std::nullopt;
        const auto* fill = std::get_if<engine::FillRectCommand>(&frame.commands.back());
        if (!fill) return std::nullopt;
        return fill->rect;
    };
    // The rows add up to 400, so 200 remains to scroll once the layout has computed the content's
    // height.
    eng->Service<engine::EventSystem>().Layout();
    ASSERT_FLOAT_EQ(view->MaxOffset(), 200);
    const auto top = bar();
    ASSERT_TRUE(top);
    EXPECT_FLOAT_EQ(top->y, box.y);
    EXPECT_FLOAT_EQ(top->h, 100); // the view shows half of the content
    // The bar has to lie in the right half of the view without sticking out past its edge.
    EXPECT_GT(top->x, box.x + box.w / 2);
    EXPECT_LE(top->x + top->w, box.x + box.w);
    // 200 is the end of the range, where the bar's lower edge has to meet the view's.
    view->SetOffset(200);
    const auto bottom = bar();
    ASSERT_TRUE(bottom);
    EXPECT_FLOAT_EQ(bottom->y + bottom->h, box.y + box.h);

    // With two rows hidden the content shrinks to 150 after the next layout. That fits into 200,
    // so no bar is drawn.
    Find("R1").SetActive(false);
    Find("R2").SetActive(false);
    eng->Service<engine::EventSystem>().Layout();
    EXPECT_FALSE(bar());
}

} // namespace
