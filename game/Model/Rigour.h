#pragma once

#include "Model/StationLean.h"

#include <cstdint>
#include <vector>

namespace Model {

// The numbers of the harder rules, beside the ones the two rulesets share.
struct Rigour {
    // Held goods count at this percent of what the market pays for them today (of the
    // bottom of their band where they are not traded), not at what they cost.
    int32_t ResalePercent = 40;
    // Each contraband sale is caught with this percent for every one made before it,
    // and this much more once the reputation is below half.
    int32_t ArrestStepPercent = 5;
    int32_t ArrestLowReputationPercent = 20;
    // Caught: the goods of the sale are taken, with this percent of the cash.
    int32_t FinePercent = 30;
    // Every journey costs health, more with a heavy load.
    int32_t DailyWear = 2;
    int32_t HeavyLoad = 100;
    int32_t HeavyWear = 2;
    // Below this health the warehouse holds that share of its room.
    int32_t WeakHP = 50;
    // The bank lends again, at the debt's rate, until the debt reaches this.
    int32_t LendLimit = 10'000;
    // The stations, in the order of the line.
    std::vector<StationLean> Stations;
};

} // namespace Model
