#pragma once

#include <cstdint>

namespace Model {

// Why a game ended, as the results card tells it.
enum class EndReason : int32_t {
    NONE = 0,
    LAST_DAY = 1,
    ILLNESS = 2,
    ARREST = 3,
};

// A game over with no health left ended in illness, with no reputation in arrest, and
// otherwise at the last day.
inline EndReason EndReasonOf(int32_t hp, int32_t reputation)
{
    if (hp <= 0) return EndReason::ILLNESS;
    if (reputation <= 0) return EndReason::ARREST;
    return EndReason::LAST_DAY;
}

} // namespace Model
