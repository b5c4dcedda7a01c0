#include "Son/Core/Number.h"

#include "Son/Core/Grammar.h"

#include "engine/core/Portable.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Son {
namespace {

// A literal whose digits are all zeros up to the first non-zero after the full stop: too
// small a number rounds to a zero, not out of range.
bool Underflows(std::string_view literal)
{
    for (char ch : literal) {
        if (ch == '.') return true;
        if (ch >= '1' && ch <= '9') return false;
    }
    return true;
}

// The integer the literal names, when it is integral (no digit but 0 after the full stop)
// and inside the int64_t range; accumulated negatively so that the range's low end fits.
bool ExactInteger(std::string_view literal, int64_t& integer)
{
    const bool negative = !literal.empty() && literal[0] == '-';
    const std::string_view digits = literal.substr(negative ? 1 : 0);
    const size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    if (point != std::string_view::npos) {
        for (char ch : digits.substr(point + 1)) {
            if (ch != '0') return false;
        }
    }
    constexpr int64_t Low = std::numeric_limits<int64_t>::min();
    int64_t value = 0;
    for (char ch : whole) {
        if (!Grammar::IsDigit(ch)) return false;
        const int digit = ch - '0';
        if (value < (Low + digit) / 10) return false;
        value = value * 10 - digit;
    }
    if (!negative && value == Low) return false;
    integer = negative ? value : -value;
    return true;
}

template <class F> std::errc Nearest(std::string_view literal, F& value)
{
    const char* end = literal.data() + literal.size();
    const auto [stop, result] = engine::FromChars(literal.data(), end, value);
    if (result == std::errc::result_out_of_range && Underflows(literal)) {
        value = literal[0] == '-' ? -F(0) : F(0);
        return std::errc();
    }
    if (result == std::errc() && stop != end) return std::errc::invalid_argument;
    return result;
}

} // namespace

std::errc Number::Parse(std::string_view literal, Number& number)
{
    number = Number();
    if (literal.empty()) return std::errc::invalid_argument;
    // Scores are short integers, which every float and double holds exactly.
    const bool negative = literal[0] == '-';
    const std::string_view digits = literal.substr(negative ? 1 : 0);
    if (!digits.empty() && digits.size() <= 7) {
        int32_t whole = 0;
        bool integral = true;
        for (char digit : digits) {
            integral = integral && Grammar::IsDigit(digit);
            whole = whole * 10 + (digit - '0');
        }
        if (integral) {
            number.Integer = negative ? -whole : whole;
            number.Integral = true;
            number.Single = negative ? -static_cast<float>(whole) : static_cast<float>(whole);
            number.SingleFits = true;
            number.Wide = negative ? -static_cast<double>(whole) : static_cast<double>(whole);
            return std::errc();
        }
    }
    if (const std::errc wide = Nearest(literal, number.Wide); wide != std::errc()) return wide;
    number.SingleFits = Nearest(literal, number.Single) == std::errc();
    if (!number.SingleFits) {
        number.Single = negative ? -std::numeric_limits<float>::infinity()
                                 : std::numeric_limits<float>::infinity();
    }
    number.Integral = ExactInteger(literal, number.Integer);
    return std::errc();
}

bool Number::IsInt32(int32_t& integer) const
{
    if (Integral && Integer >= std::numeric_limits<int32_t>::min() &&
        Integer <= std::numeric_limits<int32_t>::max()) {
        integer = static_cast<int32_t>(Integer);
        return true;
    }
    // A literal that is no integer but rounds to one (a fraction too small for a float to
    // hold) still gives that integer.
    constexpr float Limit = 2147483648.0f;
    if (Integral || !SingleFits || Single < -Limit || Single >= Limit ||
        std::trunc(Single) != Single)
        return false;
    integer = static_cast<int32_t>(Single);
    return true;
}

std::any Number::Value() const
{
    if (int32_t integer = 0; IsInt32(integer)) return integer;
    if (Integral) return Integer;
    if (SingleFits) return Single;
    return Wide;
}

} // namespace Son
