#pragma once

#include "engine/core/Utf8.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Son {

// UTF-8 at the edge of the lexer. Son counts positions in UTF-16 code units, so the lexer
// reads well-formed UTF-8 and derives the code-unit count from the lead bytes; text that is
// not well formed is repaired once, before lexing, the way a UTF-8 to UTF-16 decoder would
// see it: every maximal ill-formed subsequence becomes one U+FFFD.
class Utf8 {
public:
    static constexpr std::string_view Replacement = "\xEF\xBF\xBD";

    // Whether a character with code 0 may be part of the text.
    enum class Nul { Allowed, Refused };

    static bool IsValid(std::string_view text, Nul nul = Nul::Allowed);
    static std::string Repair(std::string_view text);

    // Bytes of the well-formed sequence at `text[at]` (1 to 4), or 0 if it is ill formed:
    // the engine's decoder, the one the game's text and the log use.
    static size_t WellFormedLength(std::string_view text, size_t at)
    {
        return engine::Utf8::WellFormedLength(text, at);
    }

    // Bytes of the well-formed sequence that starts with `lead` (1 to 4).
    static int SequenceLength(unsigned char lead)
    {
        return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }
};

} // namespace Son
