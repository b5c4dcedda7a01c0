#pragma once

// The windowed game. Call with the first scene loaded:
//
//     engine::LoadScene(engine, "Scenes/Main");
//     return engine::RunWindowed(engine, engine::WindowOptions{});
//
// It opens the window ("四十天", the 720x1280 canvas letterboxed into it), installs itself
// as the engine's backend and SDL2_mixer as its audio device, runs frames on demand until
// the player closes the window or the game quits, shuts the engine down and returns the
// exit status: 0, or 1 after logging why the window could not open (no display, no
// Chinese font) and showing the same line in a message box.

#include "engine/core/Engine.h"
#include "engine/platform/sdl/WindowOptions.h"

namespace engine {

int RunWindowed(Engine& engine, const WindowOptions& options);

} // namespace engine
