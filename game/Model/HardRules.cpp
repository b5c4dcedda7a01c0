/*
 * Builds the harder ruleset out of a classic one and works out the numbers that depend on it
 * during play. Make lays out each station's percentages in catalogue order and Lean reads them
 * back by the same position, so the two must change together. The functions keep no state of their
 * own: Lean and Caught change the game they are given, the others only read it. Prices, stock
 * value and loans are computed in 64 bits and clamped to 32.
 */
#include "Model/HardRules.h"

#include "Model/Rules.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace Model {
namespace {

// The line's stations, as the main screen names its toggles, each with its leanings over
// the first ten goods of the catalogue (a later good is at 100 everywhere): a gadget
// market that takes no contraband, a food street, a back alley that pays well for fakes,
// and so on. Every good is cheap somewhere and dear somewhere, and no station trades all.
constexpr int32_t LeanedGoods = 10;
// Rows become stations in this order and columns follow catalogue positions, not good Ids. A 0
// takes the good off that station's market.
constexpr std::array<std::array<int32_t, LeanedGoods>, 8> Leanings{{
    {100, 130, 75, 100, 0, 100, 75, 0, 100, 100},
    {130, 75, 100, 130, 100, 75, 100, 160, 100, 100},
    {75, 100, 130, 75, 160, 0, 130, 100, 100, 100},
    {100, 130, 100, 75, 75, 130, 0, 75, 100, 100},
    {130, 100, 75, 0, 160, 100, 130, 160, 100, 100},
    {75, 75, 130, 130, 0, 75, 100, 100, 100, 100},
    {100, 0, 100, 130, 75, 130, 75, 160, 100, 100},
    {130, 130, 0, 100, 100, 75, 130, 75, 100, 100},
}};

int32_t Clamp32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

Ruleset HardRules::Make(const Ruleset& classic)
{
    Ruleset rules = classic;
    rules.Kind = RulesetKind::HARD;
    rules.HospitalPriceMult = 150;
    // A small warehouse to start, and more room at a price a trader can weigh.
    rules.CargoNumMax = 60;
    rules.RentFreeRoom = rules.CargoNumMax - rules.RentStep;
    rules.CargoPriceMult = 400;
    rules.StartMoney = classic.StartMoney * 3 / 5;
    // Stations copied from the input would otherwise stay in front of the ones added here.
    rules.Hard.Stations.clear();
    for (size_t s = 0; s < Leanings.size(); ++s) {
        StationLean station;
        station.Name = "Station" + std::to_string(s + 1);
        for (size_t g = 0; g < rules.Catalogue.size(); ++g)
            station.Percent.push_back(g < LeanedGoods ? Leanings[s][g] : 100);
        rules.Hard.Stations.push_back(std::move(station));
    }
    return rules;
}

Ruleset HardRules::ForKind(const Ruleset& classic, RulesetKind kind)
{
    return kind == RulesetKind::HARD ? Make(classic) : classic;
}

int32_t HardRules::StationIndex(const Game& game, const Ruleset& rules)
{
    const auto& stations = rules.Hard.Stations;
    for (size_t i = 0; i < stations.size(); ++i)
        if (stations[i].Name == game.Station) return static_cast<int32_t>(i);
    return 0;
}

void HardRules::Lean(Game& game, const Ruleset& rules)
{
    // StationIndex returns 0 even for an empty list, so this check keeps the lookup below in
    // range.
    if (rules.Hard.Stations.empty()) return;
    const StationLean& station = rules.Hard.Stations[StationIndex(game, rules)];
    for (Good& good : *game.Goods) {
        int32_t percent = 100;
        for (size_t g = 0; g < rules.Catalogue.size(); ++g)
            if (rules.Catalogue[g].Id == good.Id) percent = station.Percent[g];
        // Sellable is only ever cleared here, never set, and the price stays as it was.
        if (percent <= 0) {
            good.Sellable = false;
            continue;
        }
        // Scales the price in place, so a second call on the same prices would compound: 250 at 75
        // percent becomes 187, then 140.
        good.Price = Clamp32(int64_t{good.Price} * percent / 100);
    }
}

int32_t HardRules::Wear(const Game& game, const Ruleset& rules)
{
    const bool heavy = Rules::CargoNum(game) > rules.Hard.HeavyLoad;
    return rules.Hard.DailyWear + (heavy ? rules.Hard.HeavyWear : 0);
}

int32_t HardRules::ArrestChance(const Game& game, const Ruleset& rules)
{
    const bool lowReputation = game.Reputation * 2 < rules.StartReputation;
    const int64_t chance = int64_t{game.ContrabandSales} * rules.Hard.ArrestStepPercent +
                           (lowReputation ? rules.Hard.ArrestLowReputationPercent : 0);
    return static_cast<int32_t>(std::clamp<int64_t>(chance, 0, 100));
}

bool HardRules::Caught(Game& game, const Ruleset& rules)
{
    // Taken before the count goes up, so a sale does not raise its own chance.
    const int32_t chance = ArrestChance(game, rules);
    // Stops at INT32_MAX instead of overflowing.
    game.ContrabandSales =
        std::min(game.ContrabandSales, std::numeric_limits<int32_t>::max() - 1) + 1;
    return game.Events.Value() * 100.0f < static_cast<float>(chance);
}

int32_t HardRules::StockValue(const Game& game)
{
    int64_t value = 0;
    for (const Good& good : *game.Goods) {
        const int64_t price = good.Sellable ? good.Price : good.BasePrice;
        // Rounds for each good, not once on the sum: two goods worth 165 each at 50 percent add 82
        // twice, giving 164.
        value += int64_t{good.Num} * price * game.ResalePercent / 100;
    }
    return Clamp32(value);
}

int32_t HardRules::Room(const Game& game)
{
    // A WeakHP of 0 turns the reduction off and keeps the division below from dividing by zero.
    if (game.WeakHP <= 0 || game.HP >= game.WeakHP) return game.CargoNumMax;
    // With room 60, health 20 and WeakHP 50 this gives 24; negative health counts as 0.
    return Clamp32(int64_t{game.CargoNumMax} * std::max(game.HP, 0) / game.WeakHP);
}

int32_t HardRules::MostLent(const Game& game, const Ruleset& rules)
{
    const int64_t room = int64_t{rules.Hard.LendLimit} - game.Debt;
    const int64_t cashRoom = int64_t{std::numeric_limits<int32_t>::max()} - game.Money;
    // A debt already past the limit makes the room negative, which becomes 0.
    return static_cast<int32_t>(std::clamp<int64_t>(std::min(room, cashRoom), 0, INT32_MAX));
}

} // namespace Model
