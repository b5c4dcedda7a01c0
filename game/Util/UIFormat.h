#pragma once

// How the screens write numbers: integers in plain decimal, rates with one decimal and a
// percent sign, slider values in their shortest form without an exponent.

#include "engine/core/Portable.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

class UIFormat {
public:
    // "{0:F1}%": 2.0 reads "2.0%".
    static std::string Percent(float rate)
    {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.1f%%", static_cast<double>(rate));
        return buffer;
    }

    // "{0}" of a float: a whole value prints without decimals (7, not 7.0). Fixed notation,
    // so that a large amount typed into the bank reads as digits rather than 1e+06.
    static std::string Shortest(float value)
    {
        char buffer[64];
        const auto result =
            engine::ToCharsFixed(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }

    // A 32-bit signed decimal integer with optional surrounding blanks and one sign; none
    // for empty text, a sign alone, any other character, or a value out of range.
    static std::optional<int32_t> ParseInt(std::string_view text)
    {
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
        while (!text.empty() && blank(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && blank(text.back()))
            text.remove_suffix(1);
        bool negative = false;
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
            negative = text.front() == '-';
            text.remove_prefix(1);
        }
        if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
        int64_t magnitude = 0;
        const auto [end, error] =
            std::from_chars(text.data(), text.data() + text.size(), magnitude);
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        const int64_t value = negative ? -magnitude : magnitude;
        if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
        return static_cast<int32_t>(value);
    }
};
