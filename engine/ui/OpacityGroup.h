#pragma once

#include "engine/core/Component.h"

namespace engine {

// One opacity for an object and everything below it, multiplied with enclosing groups.
// With `blocksRaycasts` off the pointer passes through the subtree to what lies beneath;
// with `interactable` off its controls stop responding. Fades animate `alpha`. With
// `fadeOutSeconds`, the subtree's last picture fades out over that long after the subtree
// is destroyed (FadeOuts.h).
class OpacityGroup : public Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value);

    // The product of the opacity groups on `object` and its ancestors.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool BlocksPointer(const GameObject& object);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    float fadeOutSeconds = 0;
};

} // namespace engine
