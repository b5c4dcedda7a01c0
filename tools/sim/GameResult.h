#pragma once

#include <cstdint>
#include <optional>

enum class Ending { LAST_DAY, HEALTH, ARREST };

// How one simulated game went.
struct GameResult {
    uint64_t seed = 0;
    int32_t score = 0;
    int32_t lastDay = 0;
    // The first day that ended with no debt, if any.
    std::optional<int32_t> debtClearedDay;
    Ending ending = Ending::LAST_DAY;
};
