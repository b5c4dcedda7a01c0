#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The platform's per-user folder for an application's saves (SDL_GetPrefPath; on Linux
// $XDG_DATA_HOME/<app>, else ~/.local/share/<app>), created if missing. Empty when the
// platform has none or it cannot be created; the reason is logged.
std::optional<std::filesystem::path> PrefPath(const std::string& app);

} // namespace engine
