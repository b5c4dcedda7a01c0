/*
 * Joins a caller's description with SDL's current error text, so call it before another SDL call
 * can replace that text.
 */
#include "engine/platform/sdl/SdlError.h"

#include <SDL.h>

namespace engine {

std::string SdlError(std::string_view what)
{
    return std::string(what) + ": " + SDL_GetError();
}

} // namespace engine
