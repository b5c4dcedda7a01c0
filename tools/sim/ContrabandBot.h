#pragma once

#include "GreedyBot.h"

// The simple rule for legal goods, and every yuan it leaves idle in contraband, never
// minding the reputation: contraband is bought whenever it is in the lower half of its
// band (a little above, in fact) and sold at any profit, so it sells often and gets caught
// as often as it gets away.
class ContrabandBot : public GreedyBot {
public:
    std::string_view Name() const override { return "contraband"; }
    void Play(Turn& turn) override;

protected:
    bool Trades(const Model::Good& item) const override { return !item.IsIllegal; }

private:
    static void SellContraband(Turn& turn);
    static void BuyContraband(Turn& turn);
};
