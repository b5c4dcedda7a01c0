/*
 * Exercises opening, closing and reopening panels through UISystem, mostly with the confirm
 * dialog, on the scene that UIGameFixture starts. A panel is opened with an argument list, a frame
 * is run so that it can show its texts, and buttons are then clicked through the event system. The
 * rules checked are that a panel path has one open instance at a time, that a closed panel stops
 * hearing events, and which button runs which action. The last tests cover the Back key, malformed
 * arguments and the script host's lookup by class name.
 */
#include "UIGameFixture.h"

#include "System/Eventer.h"
#include "System/UISystem/UIScriptHost.h"
#include "UI/Common/PanelConfirm.h"
#include "UI/FlyText/PanelFlyText.h"
#include "support/LoggedErrors.h"

#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace {

using ClickAction = std::function<void()>;

class UISystemTest : public UIGameFixture {
protected:
    static inline const std::string confirmPath{PanelConfirm::Prefab};

    // Null while no confirm is open, so it serves both as accessor and as the check for closed.
    // The cast holds because the path is PanelConfirm's own prefab.
    PanelConfirm* Confirm()
    {
        return static_cast<PanelConfirm*>(UISystem::GetOpenPanel(confirmPath));
    }

    std::string TextOf(const std::string& name)
    {
        engine::GameObject* found = Util::FindName(&Confirm()->Object(), name);
        return found ? found->GetComponent<engine::Text>()->GetText() : "<none>";
    }
};

TEST_F(UISystemTest, OpeningAnOpenPanelReturnsNoneAndKeepsTheFirstArguments)
{
    PanelConfirm* first =
        Util::OpenUI<PanelConfirm>(Args{std::string("一"), std::string("甲"), ClickAction([] {})});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(
        Util::OpenUI<PanelConfirm>(Args{std::string("二"), std::string("乙"), ClickAction([] {})}),
        nullptr);
    // The refused request must not leave a second object in the layer either.
    EXPECT_EQ(Layer(UILayer::NORMAL).ChildCount(), 1);
    EXPECT_EQ(std::any_cast<std::string>(first->Args()[0]), "一");
    Frame();
    EXPECT_EQ(TextOf("TitleText"), "一");
    EXPECT_EQ(TextOf("ContentText"), "甲");
}

TEST_F(UISystemTest, ClosingAndReopeningGivesAFreshObjectAndScope)
{
    PanelConfirm* first = Util::OpenUI<PanelConfirm>(EmptyArgs);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Scope()->Path(), "main.system.ui." + confirmPath);
    int heard = 0;
    // The listener belongs to the first panel's scope. Closing that panel must end it, so the Ping
    // fired after the reopening leaves heard at 0.
    first->Scope()->Listen("Ping", [&](const Args&) { ++heard; });
    const auto oldScope = first->Scope();
    Util::CloseUI<PanelConfirm>();
    // The panel counts as closed at once, before the next frame runs.
    EXPECT_EQ(Confirm(), nullptr);
    Frame();
    PanelConfirm* second = Util::OpenUI<PanelConfirm>(EmptyArgs);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->Scope(), oldScope);
    Eventer::Fire("Ping", EmptyArgs);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(Layer(UILayer::NORMAL).ChildCount(), 1);
}

TEST_F(UISystemTest, ClosingAPanelThatIsNotOpenDoesNothing)
{
    UISystem::CloseUIPanel(confirmPath);
    // A path that no panel was ever opened from is tolerated in the same way as a closed one.
    UISystem::CloseUIPanel("UIPrefabs/Nowhere");
    EXPECT_TRUE(logs.empty());
}

TEST_F(UISystemTest, PanelsGoOnTheLayerTheyAskFor)
{
    ASSERT_NE(UISystem::GetOpenPanel("UIPrefabs/FlyText/PanelFlyText"), nullptr);
    EXPECT_EQ(UISystem::GetOpenPanel("UIPrefabs/FlyText/PanelFlyText")->Object().Parent(),
              &Layer(UILayer::TOP));
    PanelConfirm* dialog = Util::OpenUI<PanelConfirm>(EmptyArgs);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Object().Parent(), &Layer(UILayer::NORMAL));
    // A newly opened panel is the last child of its layer.
    EXPECT_EQ(dialog->Object().SiblingIndex(), Layer(UILayer::NORMAL).ChildCount() - 1);
    const LayerMgr& layers = *UISystem::Ins->layer;
    EXPECT_EQ(layers.GetLayer(UILayer::STATIC)->Name(), "StaticLayer");
    // A layer value of 7 falls back to the NORMAL layer.
    EXPECT_EQ(layers.GetLayer(static_cast<UILayer>(7))->Name(), "NormalLayer");
}

TEST_F(UISystemTest, AMissingResourceOpensNothing)
{
    ExpectErrorLog("读取资源失败");
    // The temporary folder is searched before the game's resources, so this broken text hides the
    // real prefab. It has to be written before the panel is opened.
    WritePrefab("UIPrefabs/Common/PanelConfirm", "not xml");
    EXPECT_EQ(Util::OpenUI<PanelConfirm>(EmptyArgs), nullptr);
    EXPECT_EQ(Confirm(), nullptr);
    // Only the last line is compared, which leaves room for other errors logged ahead of it.
    EXPECT_EQ(LogTexts().back(), "读取资源失败");
}

TEST_F(UISystemTest, AConfirmWhoseOkOpensAnotherConfirmShowsTheSecond)
{
    bool firstRan = false;
    // A request made while a confirm is open is dropped, so the second dialog can appear only if
    // the first is already closed when its OK action runs.
    Util::OpenPanelConfirm("一", "甲", [&] {
        firstRan = true;
        Util::OpenPanelConfirm("二", "乙", [] {});
    });
    Frame();
    Click(Confirm()->Object(), "OKButton");
    EXPECT_TRUE(firstRan);
    ASSERT_NE(Confirm(), nullptr);
    // After this frame the first dialog's object is gone, which leaves one child in the layer.
    Frame();
    EXPECT_EQ(TextOf("TitleText"), "二");
    EXPECT_EQ(Layer(UILayer::NORMAL).ChildCount(), 1);
}

TEST_F(UISystemTest, ASecondRequestWhileOneIsOpenIsDropped)
{
    bool secondRan = false;
    Util::OpenPanelConfirm("一", "甲", [] {});
    // Dropped means not queued: once the first dialog is answered nothing takes its place, and
    // this action never runs.
    Util::OpenPanelConfirm("二", "乙", [&] { secondRan = true; });
    Frame();
    EXPECT_EQ(TextOf("TitleText"), "一");
    Click(Confirm()->Object(), "OKButton");
    Frame();
    EXPECT_EQ(Confirm(), nullptr);
    EXPECT_FALSE(secondRan);
}

TEST_F(UISystemTest, TheCancelButtonShowsExactlyWhenACancelActionIsGiven)
{
    Util::OpenPanelConfirm("一", "甲", [] {});
    Frame();
    EXPECT_FALSE(Util::FindName(&Confirm()->Object(), "CancelButton")->ActiveSelf());
    // The first dialog has to go before the next request, which would otherwise be dropped.
    Util::CloseUI<PanelConfirm>();
    Frame();
    int cancelled = 0, confirmed = 0;
    Util::OpenPanelConfirm(
        "警告", "<color=red>删除</color>", [&] { ++confirmed; }, [&] { ++cancelled; });
    Frame();
    EXPECT_TRUE(Util::FindName(&Confirm()->Object(), "CancelButton")->ActiveSelf());
    // GetText gives back the colour markup as it was passed in, not the bare word.
    EXPECT_EQ(TextOf("ContentText"), "<color=red>删除</color>");
    Click(Confirm()->Object(), "CancelButton");
    EXPECT_EQ(Confirm(), nullptr);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(confirmed, 0);
}

TEST_F(UISystemTest, TheCloseButtonRunsNeitherAction)
{
    // Both actions raise the same counter, so 0 at the end rules out either one.
    int ran = 0;
    Util::OpenPanelConfirm(
        "一", "甲", [&] { ++ran; }, [&] { ++ran; });
    Frame();
    Click(Confirm()->Object(), "CloseButton");
    EXPECT_EQ(Confirm(), nullptr);
    EXPECT_EQ(ran, 0);
}

// The phone's Back on a dialog is its close button; one the player could not press (a
// question that must be answered) keeps the dialog up, and Back goes no further down.
// On the title, with nothing open, it has nowhere to go.
TEST_F(UISystemTest, BackClosesTheTopDialogByItsCloseButtonOnly)
{
    // Sends a full press and release, then runs a frame so that whatever Back closes has settled
    // before the checks.
    const auto back = [this] {
        eng->Dispatch(engine::KeyDownEvent{engine::Key::Back});
        eng->Dispatch(engine::KeyUpEvent{engine::Key::Back});
        Frame();
    };
    int ran = 0;
    Util::OpenPanelConfirm(
        "一", "甲", [&] { ++ran; }, [&] { ++ran; });
    Frame();
    back();
    EXPECT_EQ(Confirm(), nullptr);
    EXPECT_EQ(ran, 0);

    Util::OpenPanelConfirm("二", "乙", [&] { ++ran; });
    Frame();
    // Hiding the button by hand makes a dialog that the player cannot close, which Back must then
    // leave open.
    Util::FindName(&Confirm()->Object(), "CloseButton")->SetActive(false);
    back();
    ASSERT_NE(Confirm(), nullptr);
    EXPECT_EQ(ran, 0);
    Util::CloseUI<PanelConfirm>();
    Frame();

    ASSERT_NE(UISystem::TopScreen(), nullptr);
    // The path is copied before Back is pressed, so the comparison does not depend on the earlier
    // panel object.
    const std::string title = UISystem::TopScreen()->PanelPath();
    back();
    ASSERT_NE(UISystem::TopScreen(), nullptr);
    EXPECT_EQ(UISystem::TopScreen()->PanelPath(), title);
    EXPECT_EQ(UISystem::TopDialog(), nullptr);
}

TEST_F(UISystemTest, MalformedArgumentsKeepTheResourceTexts)
{
    // An int stands where the title string belongs, and the action is left out altogether.
    Util::OpenUI<PanelConfirm>(Args{42, std::string("甲")});
    Frame();
    EXPECT_EQ(TextOf("TitleText"), "提示");
    Click(Confirm()->Object(), "OKButton");
    // With no action given, OK leaves the dialog up; the close button still works.
    EXPECT_NE(Confirm(), nullptr);
    Click(Confirm()->Object(), "CloseButton");
    EXPECT_EQ(Confirm(), nullptr);
}

// The script driver names panels by class: the registry knows each panel's prefab, so a
// panel is found whether or not it is open, and a name no class carries is unknown.
TEST_F(UISystemTest, ScriptsFindAPanelByItsClassName)
{
    const engine::ScriptHost host = MakeUIScriptHost();
    // The answer has three states: false for a known panel that is closed, true for an open one,
    // and nullopt for an unknown name.
    EXPECT_EQ(host.isPanelOpen("PanelConfirm"), false);
    Util::OpenUI<PanelConfirm>(Args{std::string("一"), std::string("甲"), ClickAction([] {})});
    EXPECT_EQ(host.isPanelOpen("PanelConfirm"), true);
    EXPECT_EQ(host.isPanelOpen("PanelNowhere"), std::nullopt);
}

} // namespace
