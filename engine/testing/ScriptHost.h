#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// What the script driver asks of the game it drives, so that the engine need not know
// the game's panels: the game fills it in (see the game's UIScriptHost).
struct ScriptHost {
    // The root object of the open panel whose root is named `name`, or none.
    std::function<GameObject*(std::string_view name)> findPanelRoot;
    // Whether a panel of the type named `type` is open; none if there is no such type.
    std::function<std::optional<bool>(std::string_view type)> isPanelOpen;
    // What a bare `dump` prints, in order (the layers of the UI).
    std::function<std::vector<GameObject*>()> dumpRoots;
};

} // namespace engine
