/*
 * Turns four events into short-lived overlays: notices stacked under root, gain floats attached to
 * the panel itself, and one reused day card. Handlers that take arguments check them first and
 * drop an event whose count or types don't fit. The day card runs on one delayed call and one
 * fade, whose handle dayCardTween is 0 when no fade is running; showing or clearing the card
 * cancels both.
 */
#include "UI/FlyText/PanelFlyText.h"

#include "UI/FlyText/ControlFlyText.h"
#include "UI/Main/ControlGainFloat.h"
#include "Util/Util.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RichText.h"

#include <string>
#include <vector>

ENGINE_REGISTER_COMPONENT(PanelFlyText, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelFlyText::Bindings()
{
    return {
        BindUIAttribute::Field("Root", root),
        BindUIAttribute::Field("DayCard", dayCard),
        BindUIAttribute::Field("DayCard_Day", dayCardDay),
        BindUIAttribute::Field("DayCard_Station", dayCardStation),
        BindUIAttribute::Field("DayCard_Night", dayCardNight),
    };
}

PanelFlyText::PanelFlyText()
{
    // Invoke finds the method by this name, so it must match the string ShowDayCard passes.
    ExposeMethod("HideDayCard", [this] { HideDayCard(); });
}

void PanelFlyText::OnOpen(const ::Args&)
{
    Scope()->Listen("AddFlyText", [this](const ::Args& args) { AddNotice(args); });
    Scope()->Listen("ClearFlyText", [this](const ::Args&) { Clear(); });
    Scope()->Listen("ShowDayCard", [this](const ::Args& args) { ShowDayCard(args); });
    Scope()->Listen("AddGainFloat", [this](const ::Args& args) { AddGainFloat(args); });
    if (dayCard) dayCard->SetActive(false);
}

void PanelFlyText::AddNotice(const ::Args& args)
{
    // A resource without its root shows nothing, rather than failing on the first notice.
    if (args.empty() || !root) return;
    // any_cast matches the exact type: a notice sent as a string literal gives null here and is
    // dropped.
    const auto* text = std::any_cast<std::string>(&args[0]);
    if (!text) return;
    if (ControlFlyText* notice = AddControl<ControlFlyText>(root)) notice->Init(*text);
    DropOldest();
}

// A burst of notices would cover the screen: beyond the newest few, the oldest go at once.
void PanelFlyText::DropOldest()
{
    std::vector<engine::GameObject*> live;
    // A child already being destroyed can still be listed; counting it would push out a live
    // notice too early.
    for (int i = 0; i < root->ChildCount(); ++i)
        if (engine::GameObject* child = root->GetChild(i); !child->IsDestroying())
            live.push_back(child);
    // Adding to i avoids the unsigned wrap of live.size() - MaxVisible with fewer than three
    // notices; with five, indices 0 and 1 go.
    for (size_t i = 0; i + MaxVisible < live.size(); ++i)
        engine::GameObject::Destroy(live[i]);
}

void PanelFlyText::AddGainFloat(const ::Args& args)
{
    if (args.size() < 2) return;
    const auto* gain = std::any_cast<int32_t>(&args[0]);
    const auto* row = std::any_cast<engine::Rect>(&args[1]);
    if (!gain || !row) return;
    // Parented to the panel rather than root, so floats don't count towards the notice limit.
    if (auto* floatText = AddControl<ControlGainFloat>(&Object())) floatText->Show(*gain, *row);
}

void PanelFlyText::Clear()
{
    for (int i = 0; i < root->ChildCount(); ++i)
        engine::GameObject::Destroy(root->GetChild(i));
    // The panel's other children must stay, so floats are picked out by their component.
    for (int i = 0; i < Object().ChildCount(); ++i)
        if (Object().GetChild(i)->GetComponent<ControlGainFloat>())
            engine::GameObject::Destroy(Object().GetChild(i));
    HideDayCardNow();
}

void PanelFlyText::ShowDayCard(const ::Args& args)
{
    if (!Util::AllBound(PanelPath(), {dayCard, dayCardDay, dayCardStation, dayCardNight})) return;
    if (args.size() < 3) return;
    const auto* dayLine = std::any_cast<std::string>(&args[0]);
    const auto* station = std::any_cast<std::string>(&args[1]);
    const auto* night = std::any_cast<std::string>(&args[2]);
    if (!dayLine || !station || !night) return;
    dayCardDay->SetText(*dayLine);
    dayCardStation->SetText(*station);
    dayCardNight->SetText(*night);
    auto* group = dayCard->GetComponent<engine::OpacityGroup>();
    if (!group) group = &dayCard->AddComponent<engine::OpacityGroup>();
    // A fade still running from the last card would go on lowering the alpha and then hide this
    // one; a pending HideDayCard, cancelled below, would cut its time short.
    if (dayCardTween) engine::Tween::Kill(dayCardTween);
    dayCardTween = 0;
    CancelInvoke();
    group->SetAlpha(1);
    dayCard->SetActive(true);
    Invoke("HideDayCard", DayCardSeconds);
}

void PanelFlyText::HideDayCard()
{
    auto* group = dayCard ? dayCard->GetComponent<engine::OpacityGroup>() : nullptr;
    if (!group) return HideDayCardNow();
    dayCardTween = engine::Tween::Fade(*group, 0, 0.4f, [this] {
        dayCardTween = 0;
        dayCard->SetActive(false);
    });
}

void PanelFlyText::HideDayCardNow()
{
    if (dayCardTween) engine::Tween::Kill(dayCardTween);
    dayCardTween = 0;
    CancelInvoke();
    if (dayCard) dayCard->SetActive(false);
}
