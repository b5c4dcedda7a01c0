/*
 * Tracks the press state that the tint is chosen from, and passes accepted presses on to OnPress
 * of the derived control.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/OpacityGroup.h"

namespace engine {

bool Selectable::IsInteractable() const
{
    return interactable && OpacityGroup::AllowsInteraction(Object());
}

Color Selectable::Tint() const
{
    // Disabled wins over pressed and hovered, whose flags may still be set when interaction is
    // switched off.
    if (!IsInteractable()) return disabledColor;
    if (pressed) return pressedColor;
    return hovered ? highlightedColor : normalColor;
}

bool Selectable::OnPointerDown(const PointerEventData& event)
{
    // A disabled control still takes the press, so that nothing beneath receives it.
    if (!IsInteractable()) return true;
    pressed = true;
    EventSystem::Current().SetSelected(this);
    OnPress(event);
    return true;
}

void Selectable::OnPointerUp(const PointerEventData&)
{
    pressed = false;
}

} // namespace engine
