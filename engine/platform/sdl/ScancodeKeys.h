#pragma once

#include "engine/input/Input.h"

#include <SDL_scancode.h>

namespace engine {

// The engine's key at a physical place on the keyboard; Unknown for keys the game has no
// use for. Scancodes, not key codes, so shortcuts stay put on any layout.
Key KeyFromScancode(SDL_Scancode scancode);

} // namespace engine
