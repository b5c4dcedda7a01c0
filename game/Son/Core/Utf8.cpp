/*
 * Validates UTF-8 by skipping eight plain ASCII bytes at a time and stepping one character
 * elsewhere, leaving multi-byte decoding and repair to the engine.
 */
#include "Son/Core/Utf8.h"

#include "Son/Core/Words.h"

#include <cstdint>

namespace Son {
namespace {

// Eight ASCII bytes, none of code 0 unless allowed.
bool IsAsciiWord(const char* p, bool nulAllowed)
{
    const auto word = LoadWord<uint64_t>(p);
    return ((word & Highs) | (nulAllowed ? 0 : ZeroBytes(word))) == 0;
}

} // namespace

bool Utf8::IsValid(std::string_view text, Nul nul)
{
    const bool nulAllowed = nul == Nul::Allowed;
    size_t at = 0;
    while (at < text.size()) {
        // The size test keeps the eight-byte load inside the text; a shorter tail goes through the
        // branches below.
        if (at + 8 <= text.size() && IsAsciiWord(text.data() + at, nulAllowed)) {
            at += 8;
        } else if (static_cast<unsigned char>(text[at]) < 0x80) {
            if (text[at] == '\0' && !nulAllowed) return false;
            ++at;
        } else {
            const size_t length = WellFormedLength(text, at);
            // Adding a length of 0 would leave `at` in place and loop forever.
            if (length == 0) return false;
            at += length;
        }
    }
    return true;
}

std::string Utf8::Repair(std::string_view text)
{
    return engine::Utf8::Repair(text);
}

} // namespace Son
