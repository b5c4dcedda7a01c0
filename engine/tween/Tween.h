#pragma once

#include "engine/ui/OpacityGroup.h"

#include <functional>

namespace engine {

// The game's entry to tweening: Tween::Fade(group, 0, 0.5f, [] { ... }).
class Tween {
public:
    static int Fade(OpacityGroup& group, float to, float seconds,
                    std::function<void()> onComplete = {});
    static int Scale(OpacityGroup& group, float to, float seconds,
                     std::function<void()> onComplete = {});
    static void Kill(int id);
};

} // namespace engine
