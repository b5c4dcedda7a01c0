/*
 * Plays the inherited greedy steps on legal goods, with contraband sold first and bought last. The
 * selling cash can thus repay the debt and pay rent, and contraband gets only what the legal
 * purchases leave.
 */
#include "ContrabandBot.h"

namespace {

// Contraband is bought below this share of the way up its band.
constexpr double BuyBelow = 0.55;

} // namespace

void ContrabandBot::Play(Turn& turn)
{
    SellContraband(turn);
    SellAboveCost(turn);
    RepayWhenCovered(turn);
    RentWhenRich(turn);
    BuyCheap(turn);
    BuyContraband(turn);
}

void ContrabandBot::SellContraband(Turn& turn)
{
    for (const auto& item : turn.Cargo())
        if (item->IsIllegal && item->Sellable && item->Price > item->Cost)
            turn.Sell(*item, item->Num);
}

void ContrabandBot::BuyContraband(Turn& turn)
{
    // With a BasePrice of 1000 and an AddPrice of 2000, contraband is bought below 2100.
    for (const auto& item : turn.Market())
        if (item->IsIllegal && item->Price < item->BasePrice + BuyBelow * item->AddPrice)
            turn.Buy(*item, turn.Affordable(*item));
}
