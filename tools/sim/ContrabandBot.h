#pragma once

#include "GreedyBot.h"

// Plays for the big margins of contraband and never minds its reputation: contraband is
// bought first and at any price below the middle of its band, and sold only from the
// middle up (or at any profit on the last day). Legal goods follow the simple rule with
// what cash is left.
class ContrabandBot : public GreedyBot {
public:
    std::string_view Name() const override { return "contraband"; }
    void Play(Turn& turn) override;

protected:
    bool Trades(const Item& item) const override { return !item.IsIllegal; }

private:
    static void SellContraband(Turn& turn);
    static void BuyContraband(Turn& turn);
};
