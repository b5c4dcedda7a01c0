/*
 * Makes a Game behave as a plain value although its lists sit behind shared pointers: copying
 * clones the lists and comparing looks at their contents. The copy constructor runs through the
 * assignment here, so a field left out of it is lost in copies too. Comparison names its fields
 * separately, so a new field needs a place in both.
 */
#include "Model/Game.h"

namespace Model {
namespace {

// A null list is copied as an empty one, so the copy has a list to work on.
template <class L> std::shared_ptr<L> CopyOf(const std::shared_ptr<L>& list)
{
    return std::make_shared<L>(list ? *list : L{});
}

// Compares contents, not pointers; null equals only null, not an empty list.
template <class L> bool SameList(const std::shared_ptr<L>& a, const std::shared_ptr<L>& b)
{
    if (!a || !b) return !a && !b;
    return *a == *b;
}

} // namespace

Game& Game::operator=(const Game& other)
{
    if (this == &other) return *this;
    Seed = other.Seed;
    Day = other.Day;
    DayMax = other.DayMax;
    HP = other.HP;
    Reputation = other.Reputation;
    Money = other.Money;
    Debt = other.Debt;
    MoneyRate = other.MoneyRate;
    DebtRate = other.DebtRate;
    ScoreMult = other.ScoreMult;
    CargoNumMax = other.CargoNumMax;
    CargoPriceMult = other.CargoPriceMult;
    HospitalPriceMult = other.HospitalPriceMult;
    IllegalCost = other.IllegalCost;
    Kind = other.Kind;
    ResalePercent = other.ResalePercent;
    WeakHP = other.WeakHP;
    ContrabandSales = other.ContrabandSales;
    // Each list gets its own storage; sharing the pointers would let a change in one game show in
    // the other.
    Goods = CopyOf(other.Goods);
    Reports = CopyOf(other.Reports);
    Seen = CopyOf(other.Seen);
    Entries = CopyOf(other.Entries);
    Actions = CopyOf(other.Actions);
    Station = other.Station;
    Over = other.Over;
    Rand = other.Rand;
    EngineRand = other.EngineRand;
    // Forced values still queued in Events come along, though comparing games ignores them.
    Events = other.Events;
    Choices = other.Choices;
    return *this;
}

// The pointer leads into the Goods vector, so it holds only until that list grows or the game is
// assigned to. Goods must not be null.
Good* Game::Find(int32_t id)
{
    for (Good& good : *Goods)
        if (good.Id == id) return &good;
    return nullptr;
}

const Good* Game::Find(int32_t id) const
{
    for (const Good& good : *Goods)
        if (good.Id == id) return &good;
    return nullptr;
}

// The text forms are left out: they are a copy of the generators, made only for saving.
bool Game::operator==(const Game& other) const
{
    return Seed == other.Seed && Day == other.Day && DayMax == other.DayMax && HP == other.HP &&
           Reputation == other.Reputation && Money == other.Money && Debt == other.Debt &&
           MoneyRate == other.MoneyRate && DebtRate == other.DebtRate &&
           ScoreMult == other.ScoreMult && CargoNumMax == other.CargoNumMax &&
           CargoPriceMult == other.CargoPriceMult && HospitalPriceMult == other.HospitalPriceMult &&
           IllegalCost == other.IllegalCost && Kind == other.Kind &&
           ResalePercent == other.ResalePercent && WeakHP == other.WeakHP &&
           ContrabandSales == other.ContrabandSales && SameList(Goods, other.Goods) &&
           SameList(Reports, other.Reports) && SameList(Seen, other.Seen) &&
           SameList(Entries, other.Entries) && SameList(Actions, other.Actions) &&
           Station == other.Station && Over == other.Over && Events == other.Events &&
           Choices == other.Choices;
}

} // namespace Model
