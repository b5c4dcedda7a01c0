/*
 * Sells before it heals, repays, rents or buys, so the takings can pay.
 */
#include "CautiousBot.h"

namespace {

constexpr int32_t WorstHealthEvent = 5;

} // namespace

void CautiousBot::Play(Turn& turn)
{
    SellAboveCost(turn);
    if (turn.HP() <= WorstHealthEvent) turn.Heal();
    RepayWhenCovered(turn);
    RentWhenRich(turn);
    BuyCheap(turn);
}
