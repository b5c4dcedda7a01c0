#pragma once

#include "engine/core/Math.h"

namespace engine {

// One pointer event as handlers see it. `position` is in screen pixels of the reference
// canvas with y pointing up from the bottom edge, the frame anchored positions use, so a
// handler can add pointer movement to an anchored position directly; `canvasPosition` is
// the same point with y pointing down.
struct PointerEventData {
    Vec2 position;
    Vec2 canvasPosition;
    Vec2 pressPosition; // where the press began, y up
    Vec2 delta;         // movement since the previous event, y up
    Vec2 scrollDelta;   // wheel movement; positive y moves content down
};

} // namespace engine
