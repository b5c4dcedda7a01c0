#pragma once

// A player who makes random moves the rules allow, from a generator of the test's own:
// what the property tests of the rules play.

#include "Model/Action.h"
#include "Model/Game.h"
#include "Model/Rules.h"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed) : chooser(seed) {}

    // A move the game allows now, or none when the one picked cannot be made; travel
    // about one move in eight.
    std::optional<Model::Action> Choose(const Model::Game& game)
    {
        using Model::Action;
        using Model::ActionKind;
        switch (Below(8)) {
        case 0:
        case 1: {
            std::vector<const Model::Good*> market;
            for (const Model::Good& good : *game.Goods)
                if (Model::Rules::Affordable(game, good) > 0) market.push_back(&good);
            if (market.empty()) return std::nullopt;
            const Model::Good& good = *market[Index(market.size())];
            return Action::Buy(good.Id, 1 + Below(Model::Rules::Affordable(game, good)));
        }
        case 2:
        case 3: {
            std::vector<const Model::Good*> held;
            for (const Model::Good& good : *game.Goods)
                if (good.Sellable && good.Num > 0) held.push_back(&good);
            if (held.empty()) return std::nullopt;
            const Model::Good& good = *held[Index(held.size())];
            return Action::Sell(good.Id, 1 + Below(good.Num));
        }
        case 4: {
            const int32_t most = Model::Rules::MostRepaid(game);
            if (most < 1) return std::nullopt;
            return Action::Repay(1 + Below(most));
        }
        case 5: return Action::Of(ActionKind::HOSPITAL);
        case 6: return Action::Of(Below(2) ? ActionKind::RENT : ActionKind::CAFE);
        default: return Action::Travel();
        }
    }

private:
    int32_t Below(int32_t n)
    {
        return n <= 0 ? 0 : static_cast<int32_t>(chooser() % static_cast<uint32_t>(n));
    }
    size_t Index(size_t n) { return static_cast<size_t>(Below(static_cast<int32_t>(n))); }

    std::mt19937 chooser;
};
