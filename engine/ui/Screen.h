#pragma once

#include "engine/render/CanvasSize.h"

namespace engine {

// The screen as the game sees it: the reference canvas, whatever the window's size.
class Screen {
public:
    static float Width() { return CanvasSize.x; }
    static float Height() { return CanvasSize.y; }
};

} // namespace engine
