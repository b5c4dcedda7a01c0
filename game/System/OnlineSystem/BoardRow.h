#pragma once

#include <cstdint>
#include <string>

// One row of a global board as the score server lists it.
struct BoardRow {
    int64_t Rank = 0;
    std::string Player;
    std::string Name;
    int32_t Score = 0;
    // Whether the row is this device's player.
    bool Mine = false;
};
