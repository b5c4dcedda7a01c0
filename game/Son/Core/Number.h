#pragma once

#include <any>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace Son {

// A number literal read without losing what any typed slot needs from it: the exact
// integer when the literal is integral and fits 64 bits, and the nearest float and nearest
// double read from the literal itself (a double rounded again to a float can miss the
// nearest float). A score of 2147483647 therefore reaches an int field as it was written,
// and a field of any width gets the value its writer wrote, -0 included.
class Number {
public:
    // Reads a literal of the lexer's form whatever the locale: std::errc() when it is one,
    // invalid_argument for a lone minus sign (or minus and full stop), result_out_of_range
    // beyond the double range. Too small rounds to zero of the literal's sign.
    static std::errc Parse(std::string_view literal, Number& number);

    // The value an untyped slot gets: an int32_t when the literal or its nearest float is
    // integral within the int32_t range, an int64_t when the literal is integral within
    // that, else the nearest float, or the double beyond the float range.
    std::any Value() const;
    // Whether Value gives an int32_t, and which.
    bool IsInt32(int32_t& integer) const;

    int64_t Integer = 0;
    // The literal's value is an integer that Integer holds exactly.
    bool Integral = false;
    float Single = 0.0f;
    // Single is finite: the literal lies within the float range.
    bool SingleFits = false;
    double Wide = 0.0;
};

} // namespace Son
