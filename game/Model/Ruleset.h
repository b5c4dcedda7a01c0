#pragma once

#include "Model/Good.h"
#include "Model/Rigour.h"
#include "Model/RulesetKind.h"

#include <cstdint>
#include <vector>

namespace cfg {
class Tables;
}

namespace Model {

// What a game is played by: the catalogue of goods and the economy's numbers. Made once
// from the tables; a game holds none of it but the goods' Ids.
struct Ruleset {
    // Every good of the catalogue, in its order, with nothing held.
    std::vector<Good> Catalogue;
    // Which goods of the catalogue a new game puts on the market.
    std::vector<bool> InPlay;

    int32_t StartMoney = 0;
    int32_t StartDebt = 0;
    int32_t FullHP = 100;
    int32_t StartReputation = 100;
    float StartMoneyRate = 2.0f; // percent a day
    float StartDebtRate = 10.0f;
    float StartScoreMult = 1.0f;
    int32_t DayMax = 40;
    int32_t CargoNumMax = 100;
    int32_t CargoPriceMult = 1000;
    // The rent is CargoPriceMult for every unit of room beyond this.
    int32_t RentFreeRoom = 90;
    int32_t RentStep = 10;
    int32_t HospitalPriceMult = 3500;
    int32_t IllegalCost = 10;
    int32_t CafePay = 2;
    RulesetKind Kind = RulesetKind::CLASSIC;
    // The test panel's actions (GIFT, LAST_DAY) are taken: only in the game a run plays
    // on screen, never in a replay, so a verified score cannot carry them.
    bool TestActions = false;
    // Used by the harder rules only.
    Rigour Hard;

    static Ruleset From(const cfg::Tables& tables);
    // The catalogue's good with `id`, or null.
    const Good* Catalogued(int32_t id) const;
};

} // namespace Model
