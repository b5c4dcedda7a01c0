#pragma once

#include "engine/core/Engine.h"

#include <optional>
#include <string>
#include <string_view>

// The first scene as the game needs it before its first frame: built, its tables read,
// every system and every reference between them in place, and every panel and row
// resource there. A damaged install stops at the start with one line naming what is
// missing, instead of crashing on a null system later or ending a game on an empty screen.
class FirstScene {
public:
    static constexpr std::string_view Path = "Scenes/Main";

    // Loads the scene into `engine`. None when the game can run; otherwise the line naming
    // the first missing part, already logged as an error.
    [[nodiscard]] static std::optional<std::string> Load(engine::Engine& engine);
    // What of the loaded scene is missing, checked in the order above; none if nothing is.
    [[nodiscard]] static std::optional<std::string> MissingPart();
};
