#pragma once

#include <cstdint>

namespace Model {

// The units a purchase dialog opens at when `most` could be bought: a quarter of them, so
// OK at once neither spends all the cash nor buys nothing; the most is one tap away.
inline int32_t OpeningPurchase(int32_t most)
{
    if (most <= 0) return 0;
    return most / 4 > 0 ? most / 4 : 1;
}

} // namespace Model
