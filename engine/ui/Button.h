#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

// Runs its click listeners when clicked (or submitted with Enter) while interactable.
class Button : public Selectable {
public:
    Signal<>& OnClick() { return onClick; }
    // What a click does, for the script driver and keyboard submit alike.
    void Press();

    void OnPointerClick(const PointerEventData& event) override;
    void OnSubmit() override { Press(); }

private:
    Signal<> onClick;
};

} // namespace engine
