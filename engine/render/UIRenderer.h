#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

class GameObject;

// Draws UI trees into a frame: every active object depth-first in child order, its
// drawable components first, then its children, so later siblings cover earlier ones.
// Opacity groups multiply into every colour's alpha (a subtree at 0 is skipped) and wrap
// a scaled subtree's commands in PushScale and PopScale around its rectangle's centre (none
// at a scale of 1); scroll views clip their children to their rectangle.
// With `parts`, every outermost subtree whose opacity group fades out when closed is
// noted with the commands it produced, so its picture can outlive it (FadeOuts.h), with
// the outermost subtree in it whose group scales as it fades out (the first of several).
struct ScaledPart {
    size_t begin, end; // its commands in the list
    Vec2 centre;
    float to; // its group's fadeOutScale
};
struct DrawnPart {
    const GameObject* object;
    const GameObject* canvas;
    size_t begin, end; // its commands in the list
    float seconds;     // how long it fades out
    std::optional<ScaledPart> scaled;
};
void DrawUI(const std::vector<GameObject*>& canvases, DrawList& list, TextMetrics& metrics,
            std::vector<DrawnPart>* parts = nullptr);

} // namespace engine
