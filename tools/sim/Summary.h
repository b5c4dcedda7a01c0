#pragma once

#include "GameResult.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The figures of one bot over many games: what the balance table shows.
struct Summary {
    std::string bot;
    int games = 0;
    int32_t scoreP10 = 0;
    int32_t scoreP50 = 0;
    int32_t scoreP90 = 0;
    // The median day the debt was cleared, counting games that never cleared it as later
    // than any day; none when half of the games or more never cleared it.
    std::optional<int32_t> clearedDayMedian;
    double clearedShare = 0;
    double belowZeroShare = 0;
    double healthShare = 0;
    double arrestShare = 0;
    // The median score of the games that did not end in an arrest; none if all did.
    std::optional<int32_t> scoreP50NotArrested;

    static Summary Of(std::string bot, const std::vector<GameResult>& results);
    // The nearest-rank percentile `p` (0 to 100) of `values`, which it sorts; none when
    // `values` is empty.
    static std::optional<int32_t> Percentile(std::vector<int32_t> values, double p);
};
