#pragma once

#include "Bot.h"

// The simple rule a newcomer finds in a few games: buy whatever is cheap against the
// middle of its catalogue band, sell anything above what it cost, clear the debt as soon
// as the cash covers it, rent a bigger warehouse once rich. Contraband is a good like
// any other to it.
class GreedyBot : public Bot {
public:
    std::string_view Name() const override { return "greedy"; }
    void Play(Turn& turn) override;

protected:
    // A good is cheap below this share of the middle of its band.
    static constexpr double CheapShare = 0.77;

    static double Middle(const Model::Good& item) { return item.BasePrice + item.AddPrice / 2.0; }
    // The goods the simple rule deals in.
    virtual bool Trades(const Model::Good&) const { return true; }
    void SellAboveCost(Turn& turn) const;
    static void RepayWhenCovered(Turn& turn);
    static void RentWhenRich(Turn& turn);
    // Spends the cash on today's cheap goods, the deepest bargain first.
    void BuyCheap(Turn& turn) const;
};
