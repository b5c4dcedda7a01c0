#pragma once

#include "Bot.h"

// Does nothing at all: what the debt alone does to a player who never trades.
class IdleBot : public Bot {
public:
    std::string_view Name() const override { return "idle"; }
    void Play(Turn&) override {}
};
