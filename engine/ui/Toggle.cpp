/*
 * Switches toggles and keeps those of a group exclusive. Clicks and Enter go through Flip, which
 * applies the rules for the player, then SetIsOn, which updates the checkmark, the group and the
 * listeners. A group keeps no member list; it searches the world's object trees for toggles that
 * point to it.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle, [](auto& t) {
    t.Field("isOn", &Toggle::isOn)
        .Field("group", &Toggle::group)
        .Field("checkmark", &Toggle::checkmark)
        .Field("interactable", static_cast<bool Toggle::*>(&Selectable::interactable))
        .Field("normalColor", static_cast<Color Toggle::*>(&Selectable::normalColor));
});

ENGINE_REGISTER_COMPONENT(ToggleGroup,
                          [](auto& t) { t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); });

void Toggle::Awake()
{
    // The registry writes isOn as a plain field, so the checkmark is brought into line here.
    ShowCheckmark();
}

void Toggle::SetIsOnWithoutNotify(bool value)
{
    isOn = value;
    ShowCheckmark();
}

void Toggle::SetIsOn(bool value)
{
    if (value == isOn) return;
    SetIsOnWithoutNotify(value);
    // The others go off before this toggle announces itself, so its listeners find the group
    // settled. Turning one off does not come back to the group, which ends the recursion.
    if (value && group) group->TurnOthersOff(*this);
    onValueChanged.Invoke(value);
}

void Toggle::Flip()
{
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // Only the player is held to this; code can still switch the last one off through SetIsOn.
    if (isOn && group && !group->allowSwitchOff) return;
    SetIsOn(!isOn);
}

void Toggle::OnPointerClick(const PointerEventData&)
{
    Flip();
}

void Toggle::OnSubmit()
{
    Flip();
}

void Toggle::ShowCheckmark()
{
    if (checkmark) checkmark->SetActive(isOn);
}

namespace {

// Goes depth first, an object's own toggles before its children's; this order decides which toggle
// counts as first in Start.
void CollectToggles(const GameObject& object, const ToggleGroup& group, std::vector<Toggle*>& out)
{
    for (auto [component, toggle] : object.ComponentsOf<Toggle>())
        if (toggle->Group() == &group) out.push_back(toggle);
    for (int i = 0; i < object.ChildCount(); ++i)
        CollectToggles(*object.GetChild(i), group, out);
}

} // namespace

std::vector<Toggle*> ToggleGroup::Toggles() const
{
    std::vector<Toggle*> out;
    const World& world = Object().GetWorld();
    for (int i = 0; i < world.RootCount(); ++i)
        CollectToggles(*world.GetRoot(i), *this, out);
    return out;
}

void ToggleGroup::TurnOthersOff(const Toggle& keep)
{
    // Toggles that are already off return early from SetIsOn, so only those that were on notify.
    for (Toggle* toggle : Toggles())
        if (toggle != &keep) toggle->SetIsOn(false);
}

bool ToggleGroup::AnyOn() const
{
    for (const Toggle* toggle : Toggles())
        if (toggle->IsOn()) return true;
    return false;
}

// A resource that saves several toggles on keeps the first; one that saves none on
// keeps none, as the screen then decides.
void ToggleGroup::Start()
{
    bool seen = false;
    for (Toggle* toggle : Toggles()) {
        if (!toggle->IsOn()) continue;
        // Done without notifying: saved states on, off, on become on, off, off, and no listener
        // hears of it.
        if (seen) toggle->SetIsOnWithoutNotify(false);
        seen = true;
    }
}

} // namespace engine
