#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class ToggleGroup;

// An on/off switch. Its check mark object is shown exactly while it is on. In a group,
// switching one on first switches the one that was on off (each announcing its change),
// and clicking the toggle that is on does nothing unless the group allows none on.
class Toggle : public Selectable {
public:
    bool IsOn() const { return isOn; }
    // Announces the new value only when it really changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Signal<bool>& OnValueChanged() { return onValueChanged; }
    ToggleGroup* Group() const { return group; }

    void Awake() override;
    void OnPointerClick(const PointerEventData& event) override;
    void OnSubmit() override;

    bool isOn = false;
    ToggleGroup* group = nullptr;
    GameObject* checkmark = nullptr;

private:
    void Flip();
    void ShowCheckmark();

    Signal<bool> onValueChanged;
};

} // namespace engine
