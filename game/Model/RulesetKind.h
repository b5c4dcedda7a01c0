#pragma once

#include <cstdint>

namespace Model {

// Which rules a game is played by. A kept game and a replay carry it, so each is played
// on by the rules it began with; the leaderboard keeps each kind's scores apart.
enum class RulesetKind : int32_t {
    CLASSIC, // 经典
    HARD,    // 进阶: stations that differ, stock at resale value, arrest by chance, wear
};

inline constexpr int32_t RulesetKindCount = static_cast<int32_t>(RulesetKind::HARD) + 1;

} // namespace Model
