#pragma once

#include "Son/Core/Words.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Son::PlainRun {

// Where a plain run of string text ends: at a quote, a backslash, a character of code 0 or a
// byte of a character outside ASCII. Each form answers the offset of the first such byte among
// its Stride bytes at `p`, or its Stride if there is none. The word form is what builds
// without SSE2 (the browser's) use; both are built wherever SSE2 is, so they are checked
// against each other.

constexpr size_t WordStride = 8;

// Bytes are taken in little-endian order.
inline size_t FirstSpecialInWord(const char* p)
{
    const auto word = LoadWord<uint64_t>(p);
    const uint64_t marks = ZeroBytes(word ^ (Ones * '"')) | ZeroBytes(word ^ (Ones * '\\')) |
                           ZeroBytes(word) | (word & Highs);
    return marks == 0 ? WordStride : static_cast<size_t>(std::countr_zero(marks)) / 8;
}

#if defined(__SSE2__)
constexpr size_t VectorStride = 16;

inline size_t FirstSpecialInVector(const char* p)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))),
                                      _mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
    // The sign bits of the bytes themselves mark those outside ASCII.
    const auto marks = static_cast<unsigned>(_mm_movemask_epi8(hits) | _mm_movemask_epi8(bytes));
    return marks == 0 ? VectorStride : static_cast<size_t>(std::countr_zero(marks));
}

constexpr size_t Stride = VectorStride;
inline size_t FirstSpecial(const char* p)
{
    return FirstSpecialInVector(p);
}
#else
constexpr size_t Stride = WordStride;
inline size_t FirstSpecial(const char* p)
{
    return FirstSpecialInWord(p);
}
#endif

} // namespace Son::PlainRun
