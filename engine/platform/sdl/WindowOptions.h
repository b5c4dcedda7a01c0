#pragma once

#include "engine/platform/sdl/RenderStats.h"

#include <functional>

namespace engine {

// The game's name on its window and on the box that says why it could not open.
inline constexpr const char* WindowTitle = "四十天";

enum class RendererChoice {
    Auto,     // a hardware renderer where the machine has a graphics device, else software
    Software, // SDL's software renderer, without loading any GL stack
};

// How RunWindowed opens the window.
struct WindowOptions {
    // The size of a first window; later runs reopen at the size and place the player left.
    int width = 450;
    int height = 800;
    // Whether to read and write that remembered place (a file "window.txt" in the data
    // directory). Tests turn it off to get a known window.
    bool rememberGeometry = true;
    RendererChoice renderer = RendererChoice::Auto;
    // Whether to open the audio device (after the first frame, so start-up does not wait
    // for it). Off, the engine keeps whatever audio device it has.
    bool audio = true;
    // Called after every frame actually presented, with the renderer's counters; for
    // tests and benchmarks.
    std::function<void(const RenderStats&)> afterPresent;
};

} // namespace engine
