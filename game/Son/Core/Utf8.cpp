/*
 * Checks and repairs UTF-8 text. Both public passes step over ASCII directly and leave every other
 * byte to WellFormedAt, which gives either a sequence's length or how much of it to replace.
 * IsValid stops at the first fault, while Repair goes on to the end.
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

// The allowed range of the second byte depends on the lead (no overlongs, no surrogates,
// nothing above U+10FFFF); later bytes are always 80..BF.
bool SecondByteFits(unsigned char lead, unsigned char second)
{
    switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return second >= 0x80 && second <= 0xBF;
    }
}

size_t ExpectedLength(unsigned char lead)
{
    // 80..BF cannot lead, C0 and C1 would only start overlong forms, and F5 and up would pass
    // U+10FFFF; all of these give 0.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

} // namespace

size_t Utf8::WellFormedAt(std::string_view text, size_t at, size_t& subpart)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = ExpectedLength(lead);
    subpart = 1;
    if (length == 0) return 0;
    for (size_t i = 1; i < length; ++i) {
        if (at + i >= text.size()) return 0;
        const auto byte = static_cast<unsigned char>(text[at + i]);
        const bool fits = i == 1 ? SecondByteFits(lead, byte) : byte >= 0x80 && byte <= 0xBF;
        if (!fits) return 0;
        // Counts the bytes that fitted so far. For E2 82 41 it reaches 2 before 41 fails, so
        // Repair puts one U+FFFD for E2 82 and then keeps 41 as a letter.
        subpart = i + 1;
    }
    return length;
}

bool Utf8::IsValid(std::string_view text, Nul nul)
{
    const bool nulAllowed = nul == Nul::Allowed;
    size_t at = 0;
    while (at < text.size()) {
        // The size test keeps the eight-byte load inside the text. A word that fails is walked by
        // the branches below until the byte that caused it is judged.
        if (at + 8 <= text.size() && IsAsciiWord(text.data() + at, nulAllowed)) {
            at += 8;
        } else if (static_cast<unsigned char>(text[at]) < 0x80) {
            if (text[at] == '\0' && !nulAllowed) return false;
            ++at;
        } else {
            size_t subpart = 0;
            const size_t length = WellFormedAt(text, at, subpart);
            if (length == 0) return false;
            at += length;
        }
    }
    return true;
}

std::string Utf8::Repair(std::string_view text)
{
    std::string repaired;
    // A lone bad byte grows from one byte to three, so the spare 16 cover eight of them before the
    // string must grow.
    repaired.reserve(text.size() + 16);
    size_t at = 0;
    while (at < text.size()) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            repaired += text[at++];
            continue;
        }
        size_t subpart = 0;
        const size_t length = WellFormedAt(text, at, subpart);
        if (length != 0) {
            repaired.append(text.substr(at, length));
            at += length;
        } else {
            repaired.append(Replacement);
            // subpart is at least 1, so the loop moves on even when the lead byte itself is bad.
            at += subpart;
        }
    }
    return repaired;
}

} // namespace Son
