/*
 * Runs the click listeners for a pointer click or a submit, both through Press, which does nothing
 * while the button is inactive, disabled or not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button, [](auto& t) {
    // Taken through Selectable, the member pointer has the base's type; the cast turns it into one
    // of Button.
    t.Field("interactable", static_cast<bool Button::*>(&Selectable::interactable))
        .Field("normalColor", static_cast<Color Button::*>(&Selectable::normalColor))
        .Field("highlightedColor", static_cast<Color Button::*>(&Selectable::highlightedColor))
        .Field("pressedColor", static_cast<Color Button::*>(&Selectable::pressedColor))
        .Field("disabledColor", static_cast<Color Button::*>(&Selectable::disabledColor));
});

void Button::Press()
{
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&)
{
    Press();
}

} // namespace engine
