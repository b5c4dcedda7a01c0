/*
 * Converts floating-point values to text and back using the C library. For writing, Convert
 * handles the special values, Shortest searches for the digits by reading each candidate back, and
 * Fixed or Scientific lays them out. For reading, Read first finds where the number ends and only
 * then parses that stretch. Both directions report failure through the error code of their result.
 */
#include "engine/core/Portable.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::PortableFloat {
namespace {

// A positive decimal d1.d2d3...dn x 10^exponent.
struct Decimal {
    // Zero-filled and longer than the 17 digits ever stored, so the text stays terminated; ValueOf
    // and Step rely on that.
    char digits[24] = {};
    int count = 0;
    int exponent = 0;
};

template <class F> F Parse(const char* text)
{
    // Floats are parsed directly: going through double would round twice and could give a
    // different float.
    if constexpr (std::is_same_v<F, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

template <class F> F ValueOf(const Decimal& d)
{
    char text[48];
    // The digits are written as a whole number and the exponent lowered to match: "125" with
    // exponent 1 becomes "125e-1", which is 12.5.
    std::snprintf(text, sizeof text, "%.*se%d", d.count, d.digits, d.exponent - d.count + 1);
    return Parse<F>(text);
}

// printf's correctly rounded `count` significant digits.
Decimal Rounded(double value, int count)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", count - 1, value);
    Decimal d;
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p != '.') d.digits[d.count++] = *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

// The neighbour one unit in the last digit up or down.
Decimal Step(Decimal d, int direction)
{
    int i = d.count - 1;
    // Going up, trailing nines turn to zeros and carry: "129" becomes "130". Going down is the
    // reverse borrow.
    if (direction > 0) {
        for (; i >= 0 && d.digits[i] == '9'; --i)
            d.digits[i] = '0';
        if (i >= 0) {
            ++d.digits[i];
            return d;
        }
        // 9.99 up is 10.00: one digit "1" an exponent higher.
        d.digits[0] = '1';
        for (int j = 1; j < d.count; ++j)
            d.digits[j] = '0';
        ++d.exponent;
        return d;
    }
    // The first digit of a positive decimal is not 0, so the borrow always finds a digit to lower.
    for (; i >= 0 && d.digits[i] == '0'; --i)
        d.digits[i] = '9';
    --d.digits[i];
    if (d.digits[0] == '0') {
        // 1.00 down is 0.99: the leading zero goes, an exponent lower.
        std::memmove(d.digits, d.digits + 1, static_cast<size_t>(d.count));
        // A lone "1" stepped down ends with no digits at all; Shortest checks for that count of 0.
        --d.count;
        --d.exponent;
    }
    return d;
}

Decimal Trimmed(Decimal d)
{
    // The exponent belongs to the first digit, so dropping zeros at the end leaves it unchanged.
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        d.digits[--d.count] = 0;
    return d;
}

// The fewest significant digits that read back to `value`; among those the nearest. At
// each length only two decimals can qualify: printf's correctly rounded one (the nearest
// of all), and failing that its neighbour on the other side of the value.
template <class F> Decimal Shortest(F value)
{
    // 9 digits always identify a float and 17 a double, so the search succeeds by the last length.
    constexpr int most = std::is_same_v<F, float> ? 9 : 17;
    Decimal d;
    for (int count = 1; count <= most; ++count) {
        d = Rounded(value, count);
        const F back = ValueOf<F>(d);
        if (back == value) return Trimmed(d);
        const Decimal other = Step(d, back > value ? -1 : 1);
        if (other.count > 0 && ValueOf<F>(other) == value) return Trimmed(other);
    }
    return Trimmed(d);
}

std::string Scientific(const Decimal& d)
{
    std::string text(1, d.digits[0]);
    if (d.count > 1) {
        text += '.';
        text.append(d.digits + 1, static_cast<size_t>(d.count - 1));
    }
    char exponent[16];
    // At least two exponent digits: "15" with exponent -7 gives "1.5e-07".
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return text + exponent;
}

// Whole numbers print exactly, as printf's %.0f does, not padded with zeros.
std::string Fixed(const Decimal& d, double value)
{
    // True when the last digit stands at the units or further left. The double nearest 1e23 has
    // the single digit "1" but prints as 99999999999999991611392.
    if (d.exponent >= d.count - 1) {
        char text[320];
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    // Digits "125" with exponent 1 split after two digits into "12.5".
    if (d.exponent >= 0) {
        const auto whole = static_cast<size_t>(d.exponent + 1);
        return std::string(d.digits, whole) + "." +
               std::string(d.digits + whole, static_cast<size_t>(d.count) - whole);
    }
    // Digits "5" with exponent -3 get two zeros after the point: "0.005".
    return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') +
           std::string(d.digits, static_cast<size_t>(d.count));
}

std::to_chars_result Put(char* first, char* last, std::string_view text)
{
    // When the text does not fit, nothing is written.
    if (text.size() > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <class F> std::to_chars_result Convert(char* first, char* last, F value, bool fixed)
{
    // The sign bit, unlike a comparison with 0, also catches negative zero, which prints as "-0".
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return Put(first, last, sign + "nan");
    if (std::isinf(value)) return Put(first, last, sign + "inf");
    if (value == 0) return Put(first, last, sign + "0");
    const F magnitude = std::fabs(value);
    const Decimal d = Shortest(magnitude);
    const std::string asFixed = Fixed(d, static_cast<double>(magnitude));
    if (fixed) return Put(first, last, sign + asFixed);
    const std::string asScientific = Scientific(d);
    // The shorter layout wins and a tie goes to fixed: 10000 stays "10000" against "1e+04", while
    // 100000 becomes "1e+05".
    return Put(first, last,
               sign + (asFixed.size() <= asScientific.size() ? asFixed : asScientific));
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Case-insensitive `word` at p.
bool Starts(const char* p, const char* last, std::string_view word)
{
    if (static_cast<size_t>(last - p) < word.size()) return false;
    // Setting bit 0x20 lower-cases an ASCII letter, so `word` must be given in lower case.
    for (size_t i = 0; i < word.size(); ++i)
        if ((p[i] | 0x20) != word[i]) return false;
    return true;
}

// inf, infinity, nan or nan(chars) at p; its end, or none.
const char* SpecialEnd(const char* p, const char* last)
{
    // The longer word is tried first; otherwise "infinity" would end after "inf".
    if (Starts(p, last, "infinity")) return p + 8;
    if (Starts(p, last, "inf")) return p + 3;
    if (!Starts(p, last, "nan")) return nullptr;
    const char* q = p + 3;
    if (q == last || *q != '(') return q;
    const char* r = q + 1;
    while (r != last && (IsDigit(*r) || std::isalpha(static_cast<unsigned char>(*r)) || *r == '_'))
        ++r;
    // Without a closing bracket only "nan" is taken, so "nan(12" ends before the bracket.
    return r != last && *r == ')' ? r + 1 : q;
}

// The end of [digits][.digits][e[sign]digits] at p, at least one mantissa digit; none
// without one. `nonzero` tells whether any mantissa digit is not 0.
const char* NumberEnd(const char* p, const char* last, bool& nonzero)
{
    int digits = 0;
    nonzero = false;
    for (; p != last && IsDigit(*p); ++p, ++digits)
        nonzero = nonzero || *p != '0';
    if (p != last && *p == '.')
        for (++p; p != last && IsDigit(*p); ++p, ++digits)
            nonzero = nonzero || *p != '0';
    if (digits == 0) return nullptr;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        // The exponent counts only if a digit follows: "2e+" ends after the 2.
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q))
                ++q;
            p = q;
        }
    }
    return p;
}

template <class F> std::from_chars_result Read(const char* first, const char* last, F& value)
{
    const char* p = first;
    // Only a minus is skipped; a leading plus matches neither form below and is an invalid
    // argument.
    if (p != last && *p == '-') ++p;
    bool nonzero = true;
    const char* end = SpecialEnd(p, last);
    const bool special = end != nullptr;
    if (!special) end = NumberEnd(p, last, nonzero);
    if (!end) return {first, std::errc::invalid_argument};
    // The copy gives the parser a terminator and keeps it to the accepted characters: "0x10" reads
    // as 0 and ends at the x, where strtod alone would take it as hexadecimal.
    const std::string text(first, end);
    const F parsed = Parse<F>(text.c_str());
    // A written number that parses to infinity is too large, and one with a nonzero digit that
    // parses to 0 is too small. `value` is then left untouched; "0e5" is a real zero and passes.
    if (!special && (std::isinf(parsed) || (parsed == 0 && nonzero)))
        return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

} // namespace

std::to_chars_result ToChars(char* first, char* last, double value, bool fixed)
{
    return Convert(first, last, value, fixed);
}

std::to_chars_result ToChars(char* first, char* last, float value, bool fixed)
{
    return Convert(first, last, value, fixed);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value)
{
    return Read(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, float& value)
{
    return Read(first, last, value);
}

} // namespace engine::PortableFloat
