#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

// Keys by their physical place on the keyboard, so shortcuts work whatever the layout.
enum class Key : uint8_t {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Return,
    Escape,
    Backspace,
    Delete,
    Tab,
    Space,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    LeftControl,
    RightControl,
    LeftShift,
    RightShift,
    LeftAlt,
    RightAlt,
    F11,
    // The system's Back: a phone's Back button, a browser's back. It walks back through
    // the game's dialogs and screens; nothing types it.
    Back,
    Count
};

// Parses a key name as the script driver writes it ("lctrl", "t", "enter"); Unknown if none.
Key KeyFromName(std::string_view name);

// Key state for the game: held, and went down during this frame.
class Input {
public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);

    void Press(Key key);
    void Release(Key key);
    bool Held(Key key) const { return held[Index(key)]; }
    bool WentDown(Key key) const { return down[Index(key)]; }
    // Called by the loop after each frame: "went down" lasts one frame.
    void EndFrame() { down.fill(false); }

private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }

    std::array<bool, static_cast<size_t>(Key::Count)> held{};
    std::array<bool, static_cast<size_t>(Key::Count)> down{};
};

} // namespace engine
