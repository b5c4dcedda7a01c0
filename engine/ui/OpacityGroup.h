#pragma once

#include "engine/core/Component.h"

namespace engine {

// One opacity for an object and everything below it, multiplied with enclosing groups.
// With `blocksRaycasts` off the pointer passes through the subtree to what lies beneath;
// with `interactable` off its controls stop responding. Fades animate `alpha`. With
// `fadeOutSeconds`, the subtree's last picture fades out over that long after the subtree
// is destroyed (FadeOuts.h).
// `scale` draws the subtree larger or smaller around its rectangle's centre, as a picture
// (PushScaleCommand): only what is seen changes, the pointer meets every control where
// its rectangle is. With `fadeOutScale`, the subtree's part of a fading picture shrinks (or
// grows) towards that scale as it fades.
class OpacityGroup : public Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    float Scale() const { return scale; }
    void SetScale(float value);

    // The product of the opacity groups on `object` and its ancestors.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool BlocksPointer(const GameObject& object);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    float fadeOutSeconds = 0;
    float scale = 1;
    float fadeOutScale = 1;
};

} // namespace engine
