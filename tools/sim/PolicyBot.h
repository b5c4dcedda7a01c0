#pragma once

#include "Bot.h"
#include "Policy.h"

#include <string>

// Plays a Policy: each day it sells what the policy sells, repays, heals and rents as it
// says, then buys the day's bargains, the deepest first; it picks the next station by the
// policy's two station weights, the next along the line when they are both near 0.
class PolicyBot : public Bot {
public:
    explicit PolicyBot(Policy policy, std::string name = "policy")
        : policy(policy), name(std::move(name))
    {
    }

    std::string_view Name() const override { return name; }
    void NewGame() override { contrabandSold = 0; }
    void Play(Turn& turn) override;
    int32_t Destination(Turn& turn) override;

    // Where `price` lies in the band of `good`: 0 at its bottom, 1 at its top.
    static double Position(const Model::Good& good, int32_t price);

private:
    bool Dumping(const Turn& turn) const;
    void SellAll(Turn& turn);
    void Bank(Turn& turn) const;
    void Buy(Turn& turn) const;

    Policy policy;
    std::string name;
    int contrabandSold = 0;
};
