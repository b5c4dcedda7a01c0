#pragma once

// Base of the controls the player operates: button, toggle, slider, input field. It takes
// the press (so a click never falls through to what lies beneath), tints the image on its
// object for hover, press and disabled feedback, and can hold the keyboard focus: Tab
// moves the focus along the controls in reading order, Enter submits the focused one.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandler.h"

#include <string>

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // Interactable itself and not inside an opacity group that switches interaction off.
    bool IsInteractable() const;
    // The colour the image on this object is multiplied with.
    Color Tint() const;
    bool Hovered() const { return hovered; }
    bool Pressed() const { return pressed; }

    // Events (from the event system)
    bool OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    // Enter while focused.
    virtual void OnSubmit() {}
    // A key while focused; true if it was used.
    virtual bool OnKey(Key, bool /*shift*/, bool /*control*/) { return false; }
    virtual void OnTextInput(const std::string&) {}
    virtual void OnTextEditing(const std::string&, int /*cursor*/) {}
    void SetHovered(bool value) { hovered = value; }

    bool interactable = true;
    Color normalColor{255, 255, 255, 255};
    Color highlightedColor{235, 235, 235, 255};
    Color pressedColor{200, 200, 200, 255};
    Color disabledColor{200, 200, 200, 128};

protected:
    // Pointer presses reach the control only while it is interactable.
    virtual void OnPress(const PointerEventData&) {}

private:
    bool hovered = false;
    bool pressed = false;
};

} // namespace engine
