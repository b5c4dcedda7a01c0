/*
 * Carries out a policy's numbers through a Turn: each day it sells, then settles debt, health and
 * rent, then buys with what is left, unless the game has ended. SellAll counts the contraband
 * sales of the game, and that count limits both later sales and purchases. Destination is a
 * separate choice, which scores the other stations from the ruleset and the cargo.
 */
#include "PolicyBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

double PolicyBot::Position(const Model::Good& good, int32_t price)
{
    // For a band from 100 to 150, a price of 110 gives 0.2; prices outside the band give values
    // below 0 or above 1. The floor of 1 prevents a division by zero for a band without width.
    return (price - good.BasePrice) / std::max(1.0, static_cast<double>(good.AddPrice));
}

bool PolicyBot::Dumping(const Turn& turn) const
{
    return turn.DaysLeft() < policy[Policy::DUMP_DAYS];
}

void PolicyBot::Play(Turn& turn)
{
    SellAll(turn);
    Bank(turn);
    if (!turn.Over()) Buy(turn);
}

void PolicyBot::SellAll(Turn& turn)
{
    const bool dumping = Dumping(turn);
    for (const Model::Good* good : turn.Cargo()) {
        // The game is checked before each good because a sale can end it.
        if (!good->Sellable || turn.Over()) continue;
        // The limit counts sales, not units: selling 50 units at once adds 1. It holds even while
        // dumping.
        if (good->IsIllegal && contrabandSold >= policy[Policy::CONTRABAND]) continue;
        const bool wanted = Position(*good, good->Price) >= policy[Policy::SELL_ABOVE] &&
                            good->Price > good->Cost * (1.0 + policy[Policy::MIN_GAIN]);
        if (!dumping && !wanted) continue;
        if (turn.Sell(*good, good->Num) > 0 && good->IsIllegal) ++contrabandSold;
    }
}

void PolicyBot::Bank(Turn& turn) const
{
    const int64_t debt = turn.Debt();
    // Borrowing is the other branch, so a day that repays never borrows as well.
    if (debt > 0 && (turn.Money() >= policy[Policy::REPAY_COVER] * static_cast<double>(debt) ||
                     turn.Day() >= policy[Policy::REPAY_DAY]))
        turn.Repay(turn.Debt());
    else if (turn.Day() < policy[Policy::BORROW_UNTIL])
        turn.Borrow(turn.MostLent());
    if (turn.HP() < policy[Policy::HEAL_BELOW]) turn.Heal();
    // Rents repeatedly while the cash still meets the threshold; a refused rent ends the loop,
    // which would otherwise repeat with nothing changed.
    while (!Dumping(turn) && turn.RentalPrice() > 0 &&
           turn.Money() >= policy[Policy::RENT_CASH] * turn.RentalPrice())
        if (!turn.Rent()) break;
}

void PolicyBot::Buy(Turn& turn) const
{
    if (Dumping(turn)) return;
    // Once the sales limit is reached no more contraband is bought, as SellAll would not sell it.
    const bool contraband = contrabandSold < policy[Policy::CONTRABAND];
    std::vector<const Model::Good*> cheap;
    for (const Model::Good* good : turn.Market())
        if ((contraband || !good->IsIllegal) && good->Price > 0 &&
            Position(*good, good->Price) <= policy[Policy::BUY_BELOW])
            cheap.push_back(good);
    std::stable_sort(cheap.begin(), cheap.end(), [](const auto* a, const auto* b) {
        return Position(*a, a->Price) < Position(*b, b->Price);
    });
    // Fixed before the first purchase, so each good gets the same allowance: a share of 0.5 and
    // 1000 in cash allow 500 per good, with Affordable still bounding the later ones.
    const double budget = policy[Policy::SPEND_SHARE] * turn.Money();
    for (const Model::Good* good : cheap) {
        const double room = policy[Policy::LOAD_CAP] - turn.CargoNum();
        const double units =
            std::min({budget / good->Price, room, static_cast<double>(turn.Affordable(*good))});
        // The cast drops the fraction; a load already at or over the cap leaves no room and buys
        // nothing.
        if (units >= 1) turn.Buy(*good, static_cast<int32_t>(units));
    }
}

// A station is worth what the held goods would gain or lose there against their band's
// middle, as a share of their worth, and how cheap its goods are on the whole.
int32_t PolicyBot::Destination(Turn& turn)
{
    const double sellWeight = policy[Policy::STATION_SELL];
    const double buyWeight = policy[Policy::STATION_BUY];
    const Model::Ruleset& rules = turn.Ruleset();
    const auto& stations = rules.Hard.Stations;
    const int32_t here = turn.StationIndex();
    const int32_t n = static_cast<int32_t>(stations.size());
    // Going backwards from station 0 of 5 gives (0 + 4) % 5 = 4. The -1 leaves the choice to the
    // caller.
    if (sellWeight < 0.05 && buyWeight < 0.05)
        return policy[Policy::BACKWARDS] > 0.5 && n > 1 ? (here + n - 1) % n : -1;
    int32_t best = -1;
    double bestValue = -std::numeric_limits<double>::infinity();
    for (int32_t k = 1; k < n; ++k) {
        const int32_t s = (here + k) % n;
        const auto& percent = stations[static_cast<size_t>(s)].Percent;
        double held = 0;
        double gain = 0;
        double cheapness = 0;
        int32_t goods = 0;
        for (size_t g = 0; g < rules.Catalogue.size(); ++g) {
            const Model::Good& good = rules.Catalogue[g];
            if (!rules.InPlay[g]) continue;
            const double pct = percent[g] / 100.0;
            ++goods;
            // A percentage of 80 adds 0.2; a percentage of 0 counts as a fixed -0.3 instead of a
            // full 1 of cheapness.
            cheapness += pct > 0 ? 1.0 - pct : -0.3;
            for (const Model::Good* mine : turn.Cargo())
                if (mine->Id == good.Id) {
                    // Ten units with a band middle of 200 are worth 2000; at 120 percent they gain
                    // 400, a share of 0.2 if nothing else is held.
                    const double worth = mine->Num * (good.BasePrice + good.AddPrice / 2.0);
                    held += worth;
                    gain += worth * (pct > 0 ? pct - 1.0 : -1.0);
                }
        }
        const double value = sellWeight * (held > 0 ? gain / held : 0) +
                             buyWeight * (goods > 0 ? cheapness / goods : 0);
        // The small margin leaves ties with the station met first, the nearest ahead along the
        // line.
        if (value > bestValue + 1e-9) {
            bestValue = value;
            best = s;
        }
    }
    return best;
}
