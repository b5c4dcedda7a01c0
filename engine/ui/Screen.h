#pragma once

#include "engine/core/Engine.h"

namespace engine {

// The screen as the game sees it: the canvas it is laid out on, whatever the window's size.
class Screen {
public:
    static float Width() { return Engine::Current().GetCanvas().x; }
    static float Height() { return Engine::Current().GetCanvas().y; }
};

} // namespace engine
