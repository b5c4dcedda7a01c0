#pragma once

#include "engine/core/Engine.h"

namespace engine {

// The screen as the game sees it: the reference canvas, whatever the window's size.
class Screen {
public:
    static float Width() { return Engine::Current().ScreenSize().x; }
    static float Height() { return Engine::Current().ScreenSize().y; }
};

} // namespace engine
