#pragma once

#include "engine/core/Engine.h"

#include <string_view>

namespace engine {

// Replaces the loaded scene with the scene resource at `path` ("Scenes/Main"): objects not
// kept alive across loads are destroyed, the new ones built and then awoken together, so
// every creation hook of the scene runs before any start hook. Throws BuildError. Refused
// inside a frame (World::SceneChangeAllowed).
void LoadScene(Engine& engine, std::string_view path);

} // namespace engine
