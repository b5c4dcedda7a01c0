#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Text that reaches the engine from outside (typed, pasted, scripted) is made well-formed
// UTF-8 once, at the edge, so that every later split into characters cuts it the same way:
// each maximal ill-formed subsequence becomes one U+FFFD, as a UTF-8 decoder would see it.
class Utf8 {
public:
    static constexpr std::string_view Replacement = "\xEF\xBF\xBD";

    static std::string Repair(std::string_view text);
    static bool IsValid(std::string_view text);

    // The one UTF-8 decoder of the engine and the game: the bytes of the well-formed
    // character at `text[at]` (1 to 4; no overlong form, no surrogate, nothing above
    // U+10FFFF), or 0 with `bad` set to the length of the maximal ill-formed subsequence
    // there (at least 1).
    static size_t WellFormedLength(std::string_view text, size_t at, size_t& bad);
    static size_t WellFormedLength(std::string_view text, size_t at)
    {
        size_t bad = 0;
        return WellFormedLength(text, at, bad);
    }
    // The code point of one well-formed character (as WellFormedLength cuts them); a
    // lone byte that is not one stands for itself.
    static uint32_t CodePoint(std::string_view character);

    // Text as a terminal or a log file can show it without being steered by it: C0 controls
    // and DEL written as \n, \r, \t or \xHH, the C1 controls as \u0080 … \u009F and each
    // byte of ill-formed UTF-8 as \xHH; the rest unchanged. An escape (ESC, BEL, CSI) copied
    // from a save or a script would otherwise set the title, clear the screen or forge lines.
    static std::string Printable(std::string_view text);
    // Whether `character` (one code point) is a control character, C0, DEL or C1.
    static bool IsControl(std::string_view character);
};

} // namespace engine
