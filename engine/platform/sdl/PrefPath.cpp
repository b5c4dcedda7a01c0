#include "engine/platform/sdl/PrefPath.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlError.h"

#include <SDL.h>

#include <memory>

namespace engine {

std::optional<std::filesystem::path> PrefPath(const std::string& app)
{
    // No organisation folder: the game's saves sit directly in <data home>/<app>.
    const std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetPrefPath("", app.c_str()),
                                                          &SDL_free);
    if (!path) {
        LogWarning(SdlError("no per-user data folder"));
        return std::nullopt;
    }
    return std::filesystem::path(path.get());
}

} // namespace engine
