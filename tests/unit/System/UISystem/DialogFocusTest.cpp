// While a dialog is open, the keyboard reaches only the dialog, as the pointer does through
// its backdrop: Tab never lands on the screen below, and Enter never presses its buttons
// (the title's 退出, a station that would pass a day behind the trade dialog).
#include "unit/UI/ScreenFixture.h"

#include "UI/Config/PanelConfig.h"
#include "UI/Main/PanelMain.h"
#include "UI/Trade/PanelTrade.h"
#include "Util/ScreenUtil.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <string>
#include <vector>

namespace {

struct DialogCase {
    std::string name;
    // Opens the dialog; returns the root of the screen it covers.
    std::function<engine::GameObject*(class DialogFocusTest&)> open;
    std::function<UIPanel*()> dialog;
    // The covered button that holds the focus when Enter is pressed; the first one if none
    // has this name.
    std::string held;
};

class DialogFocusTest : public ScreenFixture, public ::testing::WithParamInterface<DialogCase> {
public:
    engine::GameObject* OpenSettingsOverTitle()
    {
        Press<PanelTitle>("OptionsButton");
        Frame();
        return &Open<PanelTitle>()->Object();
    }

    engine::GameObject* OpenTradeOverMain()
    {
        PlayNewGame();
        DismissConfirms();
        Util::OpenPanelTrade(true, ItemSystem::Items()[0], 1);
        Frame();
        return &Open<PanelMain>()->Object();
    }

    engine::GameObject* OpenReportOverMain()
    {
        PlayNewGame();
        EXPECT_NE(Open<PanelConfirm>(), nullptr);
        return &Open<PanelMain>()->Object();
    }

    void Key(engine::Key key) { eng->Dispatch(engine::KeyDownEvent{key}); }
};

bool Below(const engine::GameObject* object, const engine::GameObject* root)
{
    for (; object; object = object->Parent()) {
        if (object == root) return true;
    }
    return false;
}

TEST_P(DialogFocusTest, TabAndEnterStayInTheDialog)
{
    engine::GameObject* covered = GetParam().open(*this);
    UIPanel* dialog = GetParam().dialog();
    ASSERT_NE(dialog, nullptr);
    std::vector<engine::Button*> buttons;
    covered->GetComponentsInChildren(buttons);
    ASSERT_FALSE(buttons.empty());
    int pressed = 0;
    for (engine::Button* button : buttons)
        button->OnClick().AddListener([&pressed] { ++pressed; });
    const int day = PlayerData::Day();
    auto& events = eng->Service<engine::EventSystem>();

    for (int i = 0; i < 40; ++i) {
        Key(engine::Key::Tab);
        ASSERT_NE(events.Selected(), nullptr);
        EXPECT_TRUE(Below(&events.Selected()->Object(), &dialog->Object()))
            << events.Selected()->Object().Name();
    }
    // A focus the covered screen held before the dialog opened takes no Enter (which may
    // still be the dialog's own OK).
    engine::Button* held = nullptr;
    for (engine::Button* button : buttons) {
        if (!button->IsInteractable() || !button->Object().ActiveInHierarchy()) continue;
        if (!held || button->Object().Name() == GetParam().held) held = button;
    }
    ASSERT_NE(held, nullptr);
    events.SetSelected(held);
    Key(engine::Key::Return);
    Frame();
    EXPECT_EQ(pressed, 0);
    EXPECT_FALSE(eng->QuitRequested());
    EXPECT_EQ(PlayerData::Day(), day);
}

// Tab reads the dialog as the player does: row by row from the top, each row from the
// left, so the title bar's ? comes before its ×, and both before the dialog's content.
TEST_P(DialogFocusTest, TabGoesInReadingOrder)
{
    GetParam().open(*this);
    UIPanel* dialog = GetParam().dialog();
    ASSERT_NE(dialog, nullptr);
    auto& events = eng->Service<engine::EventSystem>();
    events.SetSelected(nullptr);
    std::vector<engine::Rect> visited;
    for (int i = 0; i < 40; ++i) {
        Key(engine::Key::Tab);
        ASSERT_NE(events.Selected(), nullptr);
        const engine::Rect r = engine::RectTransform::ScreenRect(events.Selected()->Object());
        if (!visited.empty() && r.x == visited.front().x && r.y == visited.front().y) break;
        visited.push_back(r);
    }
    ASSERT_GE(visited.size(), 2u);
    for (size_t i = 1; i < visited.size(); ++i) {
        const engine::Rect& a = visited[i - 1];
        const engine::Rect& b = visited[i];
        const float middleA = a.y + a.h / 2, middleB = b.y + b.h / 2;
        const bool sameRow = middleB >= a.y && middleB <= a.y + a.h;
        EXPECT_TRUE(sameRow ? b.x >= a.x : middleB > middleA)
            << "control " << i << " at " << b.x << "," << b.y << " comes after one at " << a.x
            << "," << a.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogFocusTest,
    ::testing::Values(DialogCase{"SettingsOverTheTitle", &DialogFocusTest::OpenSettingsOverTitle,
                                 [] { return UISystem::GetOpenPanel(PanelConfig::Prefab); },
                                 "ExitButton"},
                      DialogCase{"TradeOverTheMainScreen", &DialogFocusTest::OpenTradeOverMain,
                                 [] { return UISystem::GetOpenPanel(PanelTrade::Prefab); }, ""},
                      DialogCase{"DayReportOverTheMainScreen", &DialogFocusTest::OpenReportOverMain,
                                 [] { return UISystem::GetOpenPanel(PanelConfirm::Prefab); }, ""}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return info.param.name; });

} // namespace
