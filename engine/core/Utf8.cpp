/*
 * Walks byte strings one UTF-8 character at a time, to check, repair, escape or decode them.
 * WellFormedLength makes the cut for the loops in Printable, Repair and IsValid: they advance by
 * its result, or on 0 skip `bad` bytes or stop, and as neither step is ever 0, they end. CodePoint
 * and IsControl instead take a character already cut and do not check it.
 */
#include "engine/core/Utf8.h"

#include <cstddef>
#include <string>

namespace engine {
namespace {

// 0 marks a byte that cannot begin a character: 80..BF only continue one, C0 and C1 could only
// start overlong forms, and F5 and up would pass U+10FFFF.
size_t ExpectedLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The second byte's range depends on the lead: no overlong forms, no surrogates, nothing
// above U+10FFFF. Later bytes are always 80..BF.
bool Fits(unsigned char lead, size_t index, unsigned char byte)
{
    if (index > 1) return byte >= 0x80 && byte <= 0xBF;
    switch (lead) {
    case 0xE0: return byte >= 0xA0 && byte <= 0xBF;
    case 0xED: return byte >= 0x80 && byte <= 0x9F;
    case 0xF0: return byte >= 0x90 && byte <= 0xBF;
    case 0xF4: return byte >= 0x80 && byte <= 0x8F;
    default: return byte >= 0x80 && byte <= 0xBF;
    }
}

constexpr char Hex[] = "0123456789ABCDEF";

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits)
{
    out += prefix;
    // Highest digit first: for two digits the shifts are 4, then 0, so 0x1B gives "1", then "B".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += Hex[(value >> shift) & 0xF];
}

// U+0080 … U+009F, as two bytes.
bool IsC1(std::string_view text, size_t at, size_t length)
{
    return length == 2 && static_cast<unsigned char>(text[at]) == 0xC2 &&
           static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

bool IsC0(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F;
}

void AppendC0(std::string& out, unsigned char byte)
{
    if (byte == '\n')
        out += "\\n";
    else if (byte == '\r')
        out += "\\r";
    else if (byte == '\t')
        out += "\\t";
    else
        AppendHex(out, "\\x", byte, 2);
}

} // namespace

std::string Utf8::Printable(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            if (IsC0(byte))
                AppendC0(shown, byte);
            else
                shown += static_cast<char>(byte);
            ++at;
            continue;
        }
        size_t bad = 0;
        const size_t length = Utf8::WellFormedLength(text, at, bad);
        if (length == 0) {
            for (size_t i = 0; i < bad; ++i)
                AppendHex(shown, "\\x", static_cast<unsigned char>(text[at + i]), 2);
            at += bad;
        } else if (IsC1(text, at, length)) {
            AppendHex(shown, "\\u00", static_cast<unsigned char>(text[at + 1]), 2);
            at += length;
        } else {
            shown.append(text.substr(at, length));
            at += length;
        }
    }
    return shown;
}

bool Utf8::IsControl(std::string_view character)
{
    if (character.size() == 1) return IsC0(static_cast<unsigned char>(character[0]));
    // An empty view gives false: IsC1 tests the length before it reads a byte.
    return IsC1(character, 0, character.size());
}

std::string Utf8::Repair(std::string_view text)
{
    std::string repaired;
    repaired.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t bad = 0;
        const size_t length = Utf8::WellFormedLength(text, at, bad);
        if (length != 0) {
            repaired.append(text.substr(at, length));
            at += length;
        } else {
            repaired.append(Replacement);
            at += bad;
        }
    }
    return repaired;
}

bool Utf8::IsValid(std::string_view text)
{
    for (size_t at = 0; at < text.size();) {
        size_t bad = 0;
        const size_t length = Utf8::WellFormedLength(text, at, bad);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

uint32_t Utf8::CodePoint(std::string_view c)
{
    // Through unsigned char first: where char is signed, a byte from 80 up would otherwise set the
    // high bits of the result.
    const auto b = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(c[i]));
    };
    switch (c.size()) {
    case 0: return 0;
    case 2: return ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
    // E2 82 AC gives (2 << 12) | (2 << 6) | 0x2C = 0x20AC.
    case 3: return ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    case 4:
        return ((b(0) & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) |
               (b(3) & 0x3Fu);
    default: return b(0);
    }
}

// `at` must be below text.size(), as the lead is read unchecked.
size_t Utf8::WellFormedLength(std::string_view text, size_t at, size_t& bad)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = ExpectedLength(lead);
    bad = 1;
    if (length == 0) return 0;
    for (size_t i = 1; i < length; ++i) {
        if (at + i >= text.size() || !Fits(lead, i, static_cast<unsigned char>(text[at + i])))
            return 0;
        // Counts the bytes accepted so far. For E2 82 41 the third byte fails with `bad` at 2, so
        // the caller resumes at 41 and keeps that letter.
        bad = i + 1;
    }
    return length;
}

} // namespace engine
