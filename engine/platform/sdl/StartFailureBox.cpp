/*
 * Shows one line in SDL's error box with no parent window, copying it first because a string_view
 * need not end in a null.
 */
#include "engine/platform/sdl/StartFailureBox.h"

#include "engine/platform/sdl/WindowOptions.h"

#include <SDL.h>

#include <string>

namespace engine {

void ShowStartFailure(std::string_view line)
{
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, WindowTitle, std::string(line).c_str(), nullptr);
}

} // namespace engine
