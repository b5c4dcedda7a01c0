/*
 * Formats a float in a stack buffer, then copies out the characters written.
 */
#include "Gen/TextFormat.h"

#include "engine/core/Portable.h"

#include <array>
#include <charconv>

namespace cfg {

std::string TextFormat::Float(float value)
{
    std::array<char, 32> text{};
    const auto result = engine::ToChars(text.data(), text.data() + text.size(), value);
    // The text ends at result.ptr, not at a terminator.
    return std::string(text.data(), result.ptr);
}

} // namespace cfg
