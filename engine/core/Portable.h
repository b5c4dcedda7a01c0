#pragma once

// The few standard-library pieces the web build's libc++ (emscripten 3.1.6) lacks, behind
// one name each so that both builds call the same thing:
//   engine::BitCast                 std::bit_cast
//   engine::MakeUniqueForOverwrite  std::make_unique_for_overwrite for arrays
//   engine::ToChars / FromChars     std::to_chars / std::from_chars, floating point too
// Where the standard library has them, these are the standard ones. Elsewhere the floating
// conversions are built on the C library's printf and strtod, which are exact there (musl):
// the text is the shortest that reads back to the same value, chosen and laid out as
// libstdc++ does, so a save written in the browser is byte for byte the desktop's.
// PortableFloat below is that fallback, compiled on every build so it can be tested
// against the real thing.

#include <charconv>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>
#include <type_traits>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace engine {

template <class To, class From> constexpr To BitCast(const From& from) noexcept
{
    static_assert(sizeof(To) == sizeof(From));
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

// An array whose elements are left uninitialised (it is about to be overwritten).
template <class T> std::unique_ptr<T> MakeUniqueForOverwrite(size_t count)
{
    static_assert(std::is_array_v<T>);
    return std::unique_ptr<T>(new std::remove_extent_t<T>[count]);
}

namespace PortableFloat {

// Shortest round-trip text, as std::to_chars(first, last, value) and, with
// `fixed`, std::to_chars(first, last, value, std::chars_format::fixed).
std::to_chars_result ToChars(char* first, char* last, double value, bool fixed);
std::to_chars_result ToChars(char* first, char* last, float value, bool fixed);
// As std::from_chars for the general format.
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);

} // namespace PortableFloat

#if defined(__EMSCRIPTEN__)
#define FORTYDAYS_PORTABLE_FLOAT_CHARS 1
#endif

template <class T> std::to_chars_result ToChars(char* first, char* last, T value)
{
#if defined(FORTYDAYS_PORTABLE_FLOAT_CHARS)
    if constexpr (std::is_floating_point_v<T>)
        return PortableFloat::ToChars(first, last, value, false);
    else
#endif
        return std::to_chars(first, last, value);
}

// Fixed notation, never an exponent.
template <class T> std::to_chars_result ToCharsFixed(char* first, char* last, T value)
{
    static_assert(std::is_floating_point_v<T>);
#if defined(FORTYDAYS_PORTABLE_FLOAT_CHARS)
    return PortableFloat::ToChars(first, last, value, true);
#else
    return std::to_chars(first, last, value, std::chars_format::fixed);
#endif
}

template <class T> std::from_chars_result FromChars(const char* first, const char* last, T& value)
{
#if defined(FORTYDAYS_PORTABLE_FLOAT_CHARS)
    if constexpr (std::is_floating_point_v<T>)
        return PortableFloat::FromChars(first, last, value);
    else
#endif
        return std::from_chars(first, last, value);
}

} // namespace engine
