#pragma once

// The game without a window or sound, on a stepped clock. Call with the first scene loaded:
//
//     engine::LoadScene(engine, "Scenes/Main");
//     return engine::RunHeadless(engine, options);
//
// Every frame is Time::FrameSeconds long, however long it takes to compute, so a 3-second
// fade takes no real time and a seeded run replays exactly. It shuts the engine down and
// returns the exit status: 0, or 1 after printing the script's first failure
// ("line N: ...") on standard error.

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessOptions.h"

namespace engine {

int RunHeadless(Engine& engine, const HeadlessOptions& options);

} // namespace engine
