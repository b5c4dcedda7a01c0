/*
 * Translates SDL's physical key positions into the engine's keys without keeping any state.
 * Letters and the digits 1 to 9 are computed from their distance to the start of their range;
 * other keys go through a table. A scancode found by neither route comes back as Unknown.
 */
#include "engine/platform/sdl/ScancodeKeys.h"

#include <utility>

namespace engine {

Key KeyFromScancode(SDL_Scancode scancode)
{
    // The sum is right only while Key lists its letters in SDL's order without gaps: D is 3 past
    // A, so it becomes Key::A + 3. The digits below need the same of Digit1 to Digit9.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    // SDL orders the digit row 1..9 then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
    static constexpr std::pair<SDL_Scancode, Key> keys[] = {
        {SDL_SCANCODE_0, Key::Digit0},
        {SDL_SCANCODE_RETURN, Key::Return},
        {SDL_SCANCODE_KP_ENTER, Key::Return},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_BACKSPACE, Key::Backspace},
        {SDL_SCANCODE_DELETE, Key::Delete},
        {SDL_SCANCODE_TAB, Key::Tab},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_RIGHT, Key::Right},
        {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_DOWN, Key::Down},
        {SDL_SCANCODE_HOME, Key::Home},
        {SDL_SCANCODE_END, Key::End},
        {SDL_SCANCODE_PAGEUP, Key::PageUp},
        {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
        {SDL_SCANCODE_LCTRL, Key::LeftControl},
        {SDL_SCANCODE_RCTRL, Key::RightControl},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDL_SCANCODE_RSHIFT, Key::RightShift},
        {SDL_SCANCODE_LALT, Key::LeftAlt},
        {SDL_SCANCODE_RALT, Key::RightAlt},
        {SDL_SCANCODE_F11, Key::F11},
        // A phone's Back button, as SDL gives it on Android.
        {SDL_SCANCODE_AC_BACK, Key::Back},
    };
    for (const auto& [code, key] : keys)
        if (code == scancode) return key;
    return Key::Unknown;
}

} // namespace engine
