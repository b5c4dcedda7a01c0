#pragma once

#include "engine/core/Math.h"

namespace engine {

// The reference canvas every layout and drawing is in, portrait, whatever the window's
// size: the window letterboxes it, the off-screen renderer draws it one to one.
inline constexpr Vec2 CanvasSize{720, 1280};

} // namespace engine
