#pragma once

#include "engine/core/Engine.h"

namespace engine {

// Writes the screenshots asked for during the frame just presented, through `backend`.
// Relative names (the game asks for "Screenshots/screenshot_....png") are taken under the
// data directory. Any runner calls it after presenting: the window's loop does, and a
// headless loop with the off-screen backend can.
void WriteRequestedScreenshots(Engine& engine, Backend& backend);

} // namespace engine
