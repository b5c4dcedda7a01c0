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
    // The chance in percent of an offer after a day's events; of the offers, the dealers'
    // and the tips' shares in percent (the rest are bribes, made only to a player who has
    // sold contraband).
    int32_t OfferChance = 25;
    int32_t DealerShare = 50;
    int32_t TipShare = 30;
    // A dealer sells at this percent of the middle of the good's band; a tip costs this percent of the
    // cash (at least TipFloor) and its good is at this percent of its price the next day;
    // a bribe costs this percent of the cash (at least BribeFloor).
    int32_t DealerPercent = 60;
    int32_t TipPercent = 10;
    int32_t TipFloor = 100;
    int32_t JumpPercent = 200;
    int32_t BribePercent = 20;
    int32_t BribeFloor = 300;
    // The stations, in the order of the line.
    std::vector<StationLean> Stations;
};

} // namespace Model
