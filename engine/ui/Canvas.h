#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks a root object as a UI tree covering the reference canvas. The first canvas to
// wake up installs the UI's drawing and input in the engine's frame hooks; canvases draw
// in the order of the world's roots, each depth-first in child order.
class Canvas : public Component {
public:
    void Awake() override;
};

} // namespace engine
