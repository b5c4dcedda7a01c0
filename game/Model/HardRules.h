#pragma once

#include "Model/Game.h"
#include "Model/Ruleset.h"

#include <cstdint>

namespace Model {

// The parts of the harder ruleset (进阶) that the classic rules do not have; Rules calls
// them where a game of that kind needs them. Where a player goes, what is held at the end
// and how often contraband is sold each cost or earn something here.
class HardRules {
public:
    // The harder ruleset on the catalogue and numbers of `classic`.
    static Ruleset Make(const Ruleset& classic);
    // The ruleset of `kind` on the catalogue of `classic`.
    static Ruleset ForKind(const Ruleset& classic, RulesetKind kind);

    // Today's prices at the station the journey went to: each good at its percent there,
    // off the market where the station never trades it. Before the first journey the
    // player is at the first station.
    static void Lean(Game& game, const Ruleset& rules);
    // The place of the game's station on the line; 0 before the first journey or for a
    // name the ruleset does not know.
    static int32_t StationIndex(const Game& game, const Ruleset& rules);
    // The health a journey costs now.
    static int32_t Wear(const Game& game, const Ruleset& rules);
    // Whether the contraband sale being made is caught; counts the sale and draws from
    // the game's Dice.
    static bool Caught(Game& game, const Ruleset& rules);
    // The chance in percent that the next contraband sale is caught.
    static int32_t ArrestChance(const Game& game, const Ruleset& rules);
    // What the held goods count for: ResalePercent of today's price of each (of the bottom
    // of its band when it is not traded today), rounded down, at most INT32_MAX.
    static int32_t StockValue(const Game& game);
    // The warehouse's room at the game's health.
    static int32_t Room(const Game& game);

    // The most the bank lends now: up to its limit, at most INT32_MAX in cash.
    static int32_t MostLent(const Game& game, const Ruleset& rules);
};

} // namespace Model
