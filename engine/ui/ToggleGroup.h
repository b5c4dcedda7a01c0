#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {

class Toggle;

// Keeps at most one of its toggles on. Toggles name their group; the group finds them
// in the world when it needs them, so neither holds a list that could go stale.
class ToggleGroup : public Component {
public:
    std::vector<Toggle*> Toggles() const;
    // Switches every other toggle of the group off, each announcing its change.
    void TurnOthersOff(const Toggle& keep);
    bool AnyOn() const;

    void Start() override;

    bool allowSwitchOff = false;
};

} // namespace engine
