/*
 * Sells first, so that the takings count towards the debt, the rent and the day's purchases, in
 * that order. The selling and buying steps pass each good through Trades, which lets a derived bot
 * narrow the goods and reuse the steps.
 */
#include "GreedyBot.h"

#include <algorithm>

void GreedyBot::Play(Turn& turn)
{
    SellAboveCost(turn);
    RepayWhenCovered(turn);
    RentWhenRich(turn);
    BuyCheap(turn);
}

void GreedyBot::SellAboveCost(Turn& turn) const
{
    for (const auto& item : turn.Cargo())
        if (Trades(*item) && item->Sellable && item->Price > item->Cost)
            turn.Sell(*item, item->Num);
}

void GreedyBot::RepayWhenCovered(Turn& turn)
{
    if (turn.Debt() > 0 && turn.Money() >= turn.Debt()) turn.Repay(turn.Debt());
}

// Rich means free of debt with five times the rent in hand.
void GreedyBot::RentWhenRich(Turn& turn)
{
    if (turn.Debt() <= 0 && turn.Money() >= 5 * static_cast<int64_t>(turn.RentalPrice()))
        turn.Rent();
}

void GreedyBot::BuyCheap(Turn& turn) const
{
    Turn::Goods cheap;
    // With a BasePrice of 100 and an AddPrice of 200 the middle is 200, so the good is cheap below
    // 154.
    for (const auto& item : turn.Market())
        if (Trades(*item) && item->Price < CheapShare * Middle(*item)) cheap.push_back(item);
    std::stable_sort(cheap.begin(), cheap.end(), [](const auto& a, const auto& b) {
        return a->Price / Middle(*a) < b->Price / Middle(*b);
    });
    // Affordable is asked anew for each good, since the purchase before it has spent cash.
    for (const auto& item : cheap)
        turn.Buy(*item, turn.Affordable(*item));
}
