#pragma once

#include "engine/input/Input.h"

#include <string_view>

namespace engine {

// The key at the place a browser's KeyboardEvent.code names ("KeyQ", "ControlLeft"):
// the physical key, whatever the layout, as the desktop's scancodes are.
Key KeyFromDomCode(std::string_view code);

// As KeyFromDomCode, but a phone's keyboard often sends no code at all: then the key it
// means ("Enter", "Backspace") is taken from KeyboardEvent.key, for the keys that edit
// and confirm. Letters and digits come as typed text instead.
Key KeyFromDomEvent(std::string_view code, std::string_view key);

} // namespace engine
