#pragma once

#include "engine/platform/sdl/FontLibrary.h"

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The box as ShowStartFailure draws it, shared with the tests that check the window.
struct StartFailureLayout {
    std::vector<std::string> lines; // the message, wrapped to the box
    int width = 0;
    int height = 0;
    SDL_Rect button{};
};
StartFailureLayout LayOutStartFailure(FontLibrary& fonts, std::string_view line);
void DrawStartFailure(SDL_Renderer& renderer, FontLibrary& fonts, const StartFailureLayout& layout);

} // namespace engine
