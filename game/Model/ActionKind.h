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
    BORROW,   // Units yuan more of debt, under the harder rules only
};

inline constexpr int32_t ActionKindCount = static_cast<int32_t>(ActionKind::BORROW) + 1;

// Whether a player can take `kind` in a game as it is played, not only from the test panel.
constexpr bool ActionKindIsPlay(ActionKind kind)
{
    return kind != ActionKind::GIFT && kind != ActionKind::LAST_DAY;
}

} // namespace Model
