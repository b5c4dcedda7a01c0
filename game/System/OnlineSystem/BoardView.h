#pragma once

#include "System/OnlineSystem/BoardRow.h"

#include <cstdint>
#include <string>
#include <vector>

// What this device knows of one global board: the top rows and the player's own place,
// as last answered, and whether an answer is awaited.
struct BoardView {
    enum class State { LOADING, SHOWN, FAILED };

    State Now = State::LOADING;
    std::vector<BoardRow> Top;
    // 0: the player is not on the board (or it is not known yet).
    int64_t MyRank = 0;
    int64_t Of = 0;
    int32_t MyScore = 0;
    // Why the board could not be read, for the player.
    std::string Problem;
};
