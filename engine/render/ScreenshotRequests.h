#pragma once

#include "engine/core/Engine.h"

namespace engine {

// Writes the screenshots asked for during the frame just presented, through `backend`.
// Relative names (the game asks for "Screenshots/screenshot_....png") are taken under the
// data directory. Any runner calls it after presenting: the window's loop does, and a
// headless loop with the off-screen backend can.
void WriteRequestedScreenshots(Engine& engine, Backend& backend);

// For a runner that presents no frames of its own (headless): when the frame just run
// asked for screenshots, draws it through the engine's backend and writes them there. A
// backend that draws no pictures logs, for each, that it cannot be written.
void DrawRequestedScreenshots(Engine& engine);

} // namespace engine
