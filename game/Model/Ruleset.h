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

    // The economy's numbers come from the global table, so a designer tunes them there.
    int32_t StartMoney = 0;
    int32_t StartDebt = 0;
    int32_t FullHP = 0;
    int32_t StartReputation = 0;
    float StartMoneyRate = 0; // percent a day
    float StartDebtRate = 0;
    float StartScoreMult = 0;
    int32_t DayMax = 0;
    int32_t CargoNumMax = 0;
    int32_t CargoPriceMult = 0;
    // The rent is CargoPriceMult for every unit of room beyond this: the start's room less
    // one step, so the first step rented is the first one paid for.
    int32_t RentFreeRoom = 0;
    int32_t RentStep = 0;
    int32_t HospitalPriceMult = 0;
    int32_t IllegalCost = 0;
    // Named in the game's own sentence ("两元"), so it stays with that text.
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
