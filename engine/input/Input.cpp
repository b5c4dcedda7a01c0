/*
 * Turns key names into keys and keeps two flags for each key, held and went down. Press and
 * Release change the flags of one Input; the static GetKey and GetKeyDown read those of the
 * current engine's Input.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

#include <utility>

namespace engine {

Key KeyFromName(std::string_view name)
{
    if (name.size() == 1) {
        const char c = name[0];
        // Relies on A to Z, and likewise Digit0 to Digit9, standing in unbroken order in Key: 'c'
        // is A + 2.
        if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c >= '0' && c <= '9')
            return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
    }
    static constexpr std::pair<std::string_view, Key> names[] = {
        {"enter", Key::Return},
        {"return", Key::Return},
        {"escape", Key::Escape},
        {"esc", Key::Escape},
        {"backspace", Key::Backspace},
        {"delete", Key::Delete},
        {"tab", Key::Tab},
        {"space", Key::Space},
        {"left", Key::Left},
        {"right", Key::Right},
        {"up", Key::Up},
        {"down", Key::Down},
        {"home", Key::Home},
        {"end", Key::End},
        {"pageup", Key::PageUp},
        {"pagedown", Key::PageDown},
        {"lctrl", Key::LeftControl},
        {"rctrl", Key::RightControl},
        {"lshift", Key::LeftShift},
        {"rshift", Key::RightShift},
        {"lalt", Key::LeftAlt},
        {"ralt", Key::RightAlt},
        {"f11", Key::F11},
        {"back", Key::Back},
    };
    // Exact match, lower case only: "Enter" gives Unknown.
    for (const auto& [n, k] : names)
        if (n == name) return k;
    return Key::Unknown;
}

void Input::Press(Key key)
{
    // Tested before `held` is set, so a repeated press of a held key does not count as going down
    // again.
    if (!held[Index(key)]) down[Index(key)] = true;
    held[Index(key)] = true;
}

void Input::Release(Key key)
{
    // `down` stays set, so a key pressed and released within one frame is still seen by
    // GetKeyDown.
    held[Index(key)] = false;
}

bool Input::GetKey(Key key)
{
    return Engine::Current().GetInput().Held(key);
}
bool Input::GetKeyDown(Key key)
{
    return Engine::Current().GetInput().WentDown(key);
}

} // namespace engine
