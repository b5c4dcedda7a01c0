#pragma once

#include <cstdint>

namespace Model {

// What the player can do to a game in progress. A new game is no action: it is the seed a
// game starts from.
enum class ActionKind : int32_t {
    TRAVEL, // the next day, at the station named
    BUY,    // Units of Good
    SELL,   // Units of Good
    REPAY,  // Units yuan of the debt
    HOSPITAL,
    RENT,
    CAFE,
    READ, // the oldest unread report is done with
    // The test panel's, for trying a game out; a replay carries them like any other.
    GIFT,     // Units yuan more cash
    LAST_DAY, // the day becomes the last
};

inline constexpr int32_t ActionKindCount = static_cast<int32_t>(ActionKind::LAST_DAY) + 1;

} // namespace Model
