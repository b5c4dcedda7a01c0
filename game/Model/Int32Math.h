#pragma once

// Money is signed 32-bit and nothing in the rules guards it against overflow; these keep
// the two's-complement wrap of the original arithmetic without undefined behaviour.

#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t WrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t WrapSub(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

inline int32_t WrapMul(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Integer division truncating toward zero; the one overflowing case wraps as well.
inline int32_t WrapDiv(int32_t a, int32_t b)
{
    if (b == -1) return WrapSub(0, a);
    return a / b;
}

// Truncates toward zero; values beyond the range saturate and NaN gives 0.
inline int32_t TruncateToInt(float value)
{
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
