/*
 * Leads the player over the main screen one step at a time, lighting the widget a step names and
 * setting a card beside it. PanelMain's update calls OpenIfAsked, which opens the panel on a
 * request or in a first game; OnOpen then builds the steps and shows the first, and the buttons
 * lead through Next to Finish. Two flags in the save store outlive the panel: one for a pending
 * request, one for a guide already finished or skipped.
 */
#include "UI/Guide/PanelGuide.h"

#include "Define/Sound.h"
#include "System/ActorSystem/ActorList.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/Data.h"
#include "System/PlayerData.h"
#include "System/UISystem/UISystem.h"
#include "UI/Main/PanelMain.h"
#include "Util/UIFormat.h"
#include "Util/Util.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

ENGINE_REGISTER_COMPONENT(PanelGuide, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelGuide::Bindings()
{
    return {
        BindUIAttribute::Field("CloseButton", closeButton),
        BindUIAttribute::Field("OKButton", okButton),
        BindUIAttribute::Field("Step_Text", stepText),
        BindUIAttribute::Field("Guide_Text", guideText),
        BindUIAttribute::Field("OKLabel", okLabel),
        BindUIAttribute::Field("DimTop", dimTop),
        BindUIAttribute::Field("DimBottom", dimBottom),
        BindUIAttribute::Field("DimLeft", dimLeft),
        BindUIAttribute::Field("DimRight", dimRight),
        BindUIAttribute::Field("RingTop", ringTop),
        BindUIAttribute::Field("RingBottom", ringBottom),
        BindUIAttribute::Field("RingLeft", ringLeft),
        BindUIAttribute::Field("RingRight", ringRight),
        BindUIAttribute::Field("Card", card),
    };
}

bool PanelGuide::Done()
{
    bool done = false;
    return Data::TryGet(DoneKey, done) && done;
}

void PanelGuide::Ask()
{
    Data::Set(AskedKey, true);
}

bool PanelGuide::FirstGame()
{
    // The cheap flag comes first, then the count of scored games, then the old board. A board that
    // is missing, null or empty all count as no game played.
    if (Done()) return false;
    int32_t scored = 0;
    if (Data::TryGet(Data::ScoredKey, scored) && scored > 0) return false;
    // A board kept from before the store counted its games.
    std::shared_ptr<ActorList> board;
    return !Data::TryGet("SaveActor", board) || !board || board->empty();
}

bool PanelGuide::OpensByItself()
{
    return engine::Engine::HasCurrent() && engine::Engine::Current().GameSetting(Setting) ==
                                               std::optional<std::string>(FirstGameValue);
}

// Not done is kept like done: a first game left with the guide up has it again when it
// is continued.
void PanelGuide::OpenIfAsked()
{
    // A request made while a dialog is up stays in the store, and is tried again at the main
    // screen's next update.
    if (UISystem::TopDialog() || PlayerData::Over()) return;
    bool asked = false;
    static_cast<void>(Data::TryGet(AskedKey, asked));
    if (!asked && !(OpensByItself() && FirstGame())) return;
    // Cleared before opening, so one request opens the guide once. Left set, it would bring the
    // guide back as soon as it was closed.
    if (asked) Data::Set(AskedKey, false);
    Util::OpenUI<PanelGuide>(EmptyArgs);
}

void PanelGuide::OnOpen(const ::Args&)
{
    // Show and Next use these widgets without a null test, so nothing is wired or drawn unless all
    // are bound.
    if (!Util::AllBound(PanelPath(),
                        {closeButton, okButton, stepText, guideText, okLabel, dimTop, dimBottom,
                         dimLeft, dimRight, ringTop, ringBottom, ringLeft, ringRight, card}))
        return;
    closeButton->OnClick().AddListener([this] {
        AudioSystem::PlaySound(Sound::SwitchOff());
        Finish();
    });
    okButton->OnClick().AddListener([this] {
        AudioSystem::PlaySound(Sound::SwitchOn());
        Next();
    });
    // The debt rate is written into the steps here, as it stands at opening. Show(0) reads the
    // first step at once, so the list must not be empty.
    steps = GuideSteps::All(UIFormat::Percent(PlayerData::DebtRate()));
    Show(0);
}

void PanelGuide::Next()
{
    // Adding to the index avoids subtracting from an unsigned size. With five steps, index 3 leads
    // to 4, and at 4 the test 5 >= 5 finishes.
    if (at + 1 >= steps.size()) return Finish();
    Show(at + 1);
}

void PanelGuide::Finish()
{
    // Skipping and finishing both end here. The flag is set before the panel closes, so the next
    // FirstGame check already says no.
    Data::Set(DoneKey, true);
    UISystem::CloseUIPanel(PanelPath());
}

namespace {

// Searches depth first, without comparing the root itself. Of several objects with one name the
// first met wins, so a match deep inside an earlier child comes before a later direct child.
engine::GameObject* FindNamed(engine::GameObject& root, const std::string& name)
{
    for (int i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject* child = root.GetChild(i);
        if (child->Name() == name) return child;
        if (engine::GameObject* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}

} // namespace

std::optional<engine::Rect> PanelGuide::TargetRect(const std::string& target)
{
    UIPanel* main = UISystem::GetOpenPanel(PanelMain::Prefab);
    engine::GameObject* found = main ? FindNamed(main->Object(), target) : nullptr;
    if (!found) return std::nullopt;
    return engine::RectTransform::ScreenRect(*found);
}

// Pins the object to its parent's top left corner, so that the anchored position is an offset from
// there and the size delta is the size itself. The rectangle's y runs downwards and the anchored
// position's upwards, hence the sign: {10, 20, 100, 50} is placed at (10, -20), 100 by 50.
void PanelGuide::Place(engine::GameObject& object, const engine::Rect& rect)
{
    auto* transform = object.GetComponent<engine::RectTransform>();
    if (!transform) return;
    transform->SetAnchorMin({0, 1});
    transform->SetAnchorMax({0, 1});
    transform->SetPivot({0, 1});
    transform->SetAnchoredPosition({rect.x, -rect.y});
    // A target near the screen's edge leaves a dim with a negative width or height, which becomes
    // zero here.
    transform->SetSizeDelta({std::max(0.0f, rect.w), std::max(0.0f, rect.h)});
}

// The dims leave the target clear on all four sides; the card goes below a target in the
// upper half of the screen and above one in the lower half.
void PanelGuide::Show(size_t step)
{
    at = step;
    const engine::Rect screen = engine::RectTransform::ScreenRect(Object());
    constexpr float outset = 6, ring = 4, gap = 24;
    // A step without a target gets an empty rectangle at the origin, which puts the card near the
    // top.
    engine::Rect t = TargetRect(steps[at].Target).value_or(engine::Rect{0, 0, 0, 0});
    // Widens the target by 6 on every side: {100, 200, 300, 50} becomes {94, 194, 312, 62}, with
    // its right edge at 406 and its bottom at 256.
    t = {t.x - outset, t.y - outset, t.w + 2 * outset, t.h + 2 * outset};
    const float right = t.x + t.w, bottom = t.y + t.h;
    // The top and bottom dims span the whole width and the side ones only the target's height, so
    // no two overlap.
    Place(*dimTop, {screen.x, screen.y, screen.w, t.y - screen.y});
    Place(*dimBottom, {screen.x, bottom, screen.w, screen.y + screen.h - bottom});
    Place(*dimLeft, {screen.x, t.y, t.x - screen.x, t.h});
    Place(*dimRight, {right, t.y, screen.x + screen.w - right, t.h});
    // The ring is drawn inside the widened rectangle: 4 of the 6 units of margin, which leaves 2
    // between it and the target.
    Place(*ringTop, {t.x, t.y, t.w, ring});
    Place(*ringBottom, {t.x, bottom - ring, t.w, ring});
    Place(*ringLeft, {t.x, t.y, ring, t.h});
    Place(*ringRight, {right - ring, t.y, ring, t.h});
    const engine::Rect cardRect = engine::RectTransform::ScreenRect(*card);
    // Compares the middles. On a screen 1280 high starting at 0, the target above has its middle
    // at 225, less than 640, so the card goes below it, at 256 + 24 = 280.
    const bool below = t.y + t.h / 2 < screen.y + screen.h / 2;
    float y = below ? bottom + gap : t.y - gap - cardRect.h;
    // Keeps the card 24 inside the screen, even if it then covers part of the target. std::clamp
    // needs ordered bounds, so the card may be at most the screen's height less 48.
    y = std::clamp(y, screen.y + gap, screen.y + screen.h - gap - cardRect.h);
    Place(*card, {screen.x + (screen.w - cardRect.w) / 2, y, cardRect.w, cardRect.h});
    stepText->SetText(std::to_string(at + 1) + "/" + std::to_string(steps.size()));
    guideText->SetText(steps[at].Text);
    okLabel->SetText(at + 1 == steps.size() ? "开始吧" : "下一步");
}
