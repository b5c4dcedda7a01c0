#pragma once

#include <cstdint>
#include <optional>
#include <vector>

enum class Ending { LAST_DAY, HEALTH, ARREST };

// How one simulated game went.
struct GameResult {
    uint64_t seed = 0;
    int32_t score = 0;
    int32_t lastDay = 0;
    // The first day that ended with no debt, if any.
    std::optional<int32_t> debtClearedDay;
    // The first day that ended with the cash covering the debt: the day it could be
    // cleared, whether or not it was.
    std::optional<int32_t> debtCoveredDay;
    Ending ending = Ending::LAST_DAY;
    // The score at the end of each day played, when the simulator keeps it.
    std::vector<int32_t> worth;
};
