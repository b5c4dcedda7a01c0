#include "ContrabandBot.h"

void ContrabandBot::Play(Turn& turn)
{
    SellContraband(turn);
    SellAboveCost(turn);
    RepayWhenCovered(turn);
    RentWhenRich(turn);
    BuyContraband(turn);
    BuyCheap(turn);
}

void ContrabandBot::SellContraband(Turn& turn)
{
    const bool lastDay = Turn::DaysLeft() <= 0;
    for (const auto& item : Turn::Cargo()) {
        if (!item->IsIllegal || !item->Sellable || item->Price <= item->Cost) continue;
        if (lastDay || item->Price >= Middle(*item)) turn.Sell(*item, item->Num);
    }
}

void ContrabandBot::BuyContraband(Turn& turn)
{
    for (const auto& item : Turn::Market())
        if (item->IsIllegal && item->Price < Middle(*item))
            turn.Buy(*item, Turn::Affordable(*item));
}
