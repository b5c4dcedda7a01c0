#pragma once

// Input as the window backend (or the script driver) hands it to the engine, already in
// reference-canvas coordinates.

#include "engine/core/Math.h"
#include "engine/input/Input.h"

#include <string>
#include <variant>

namespace engine {

struct PointerDownEvent {
    Vec2 position;
};
struct PointerMoveEvent {
    Vec2 position;
};
struct PointerUpEvent {
    Vec2 position;
    // The system took the press over (a second finger began a pinch): what was pressed
    // lets go without a click, a drag ends where it last was.
    bool cancelled = false;
};
// A wheel or two-finger scroll, in reference pixels (positive y: content moves down).
struct ScrollEvent {
    Vec2 position;
    Vec2 delta;
};
struct KeyDownEvent {
    Key key;
    bool repeat = false;
};
struct KeyUpEvent {
    Key key;
};
// Committed text for the focused field (UTF-8).
struct TextInputEvent {
    std::string text;
};
// Input-method composition in progress: shown in place, not yet part of the text.
struct TextEditingEvent {
    std::string text;
    int cursor = 0; // in code points
};

using PlatformEvent = std::variant<PointerDownEvent, PointerMoveEvent, PointerUpEvent, ScrollEvent,
                                   KeyDownEvent, KeyUpEvent, TextInputEvent, TextEditingEvent>;

} // namespace engine
