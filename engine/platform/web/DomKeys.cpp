/*
 * Turns the two strings of a browser keyboard event into one engine key, keeping no state between
 * calls. KeyFromDomEvent picks the string to go by: a code that is present decides alone, and an
 * empty one lets a short list of editing keys be matched by name. Both ways end in KeyFromDomCode,
 * which gives Key::Unknown for what it doesn't know.
 */
#include "engine/platform/web/DomKeys.h"

#include <utility>

namespace engine {

Key KeyFromDomCode(std::string_view code)
{
    // Needs Key's letters, and its digits, to be numbered consecutively: "KeyC" becomes Key::A +
    // 2.
    const auto offset = [](Key first, char c, char from) {
        return static_cast<Key>(static_cast<int>(first) + (c - from));
    };
    // The length is tested first, so code[3] exists when it is read.
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return offset(Key::A, code[3], 'A');
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return offset(Key::Digit0, code[5], '0');
    static constexpr std::pair<std::string_view, Key> keys[] = {
        {"Enter", Key::Return},
        {"NumpadEnter", Key::Return},
        {"Escape", Key::Escape},
        {"Backspace", Key::Backspace},
        {"Delete", Key::Delete},
        {"Tab", Key::Tab},
        {"Space", Key::Space},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"Home", Key::Home},
        {"End", Key::End},
        {"PageUp", Key::PageUp},
        {"PageDown", Key::PageDown},
        {"ControlLeft", Key::LeftControl},
        {"ControlRight", Key::RightControl},
        {"ShiftLeft", Key::LeftShift},
        {"ShiftRight", Key::RightShift},
        {"AltLeft", Key::LeftAlt},
        {"AltRight", Key::RightAlt},
        {"F11", Key::F11},
        {"BrowserBack", Key::Back},
    };
    for (const auto& [name, key] : keys)
        if (name == code) return key;
    return Key::Unknown;
}

Key KeyFromDomEvent(std::string_view code, std::string_view key)
{
    // A code without a mapping gives Unknown here, even when `key` holds a listed name.
    if (!code.empty()) return KeyFromDomCode(code);
    static constexpr std::string_view named[] = {
        "Enter",   "Backspace", "Delete", "Tab", "Escape", "ArrowLeft", "ArrowRight",
        "ArrowUp", "ArrowDown", "Home",   "End", "PageUp", "PageDown"};
    // These names are spelled alike in both strings, so the code table serves them too; one added
    // here needs an entry there.
    for (const std::string_view name : named)
        if (name == key) return KeyFromDomCode(name);
    return Key::Unknown;
}

} // namespace engine
