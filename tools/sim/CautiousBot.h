#pragma once

#include "GreedyBot.h"

// The simple rule without contraband, and with a visit to the hospital whenever the next
// bad day could be the last: the worst health event costs five points.
class CautiousBot : public GreedyBot {
public:
    std::string_view Name() const override { return "cautious"; }
    void Play(Turn& turn) override;

protected:
    bool Trades(const Model::Good& item) const override { return !item.IsIllegal; }
};
