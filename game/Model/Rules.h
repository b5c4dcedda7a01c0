#pragma once

#include "Model/Action.h"
#include "Model/Game.h"
#include "Model/Outcome.h"
#include "Model/Ruleset.h"

#include <cstdint>

namespace Model {

// The game's rules: every action is a function of the game and the action to an outcome,
// changing the game in place and drawing only from its own generators. No engine, no
// screen: the panels, the simulator, the replays and the tests all call these.
class Rules {
public:
    // A new game before its first day: the goods the ruleset puts in play, the start
    // numbers, the generators seeded from `seed` (the Dice with it, the Picks with it + 1).
    static Game NewGame(const Ruleset& rules, uint64_t seed);
    // The same new game in `game`, whatever it held; its lists keep their room.
    static void Start(Game& game, const Ruleset& rules, uint64_t seed);

    // Takes `action` if the game allows it now, and keeps it in the game's actions.
    static Outcome Apply(Game& game, const Ruleset& rules, const Action& action);
    // The day's events alone, in their fixed order (price, health, money), as the day step
    // runs them after the market; for tests that force the Dice.
    static void DayEvents(Game& game, Outcome& outcome);
    // Why `action` would be refused now; NONE when it would be taken.
    [[nodiscard]] static Refusal Check(const Game& game, const Ruleset& rules,
                                       const Action& action);

    // The money, less the debt, plus what the cargo cost (under the harder rules: what it
    // would sell for, see HardRules::StockValue), summed in 64 bits; then through a float,
    // so beyond 2^24 it loses its lowest bits, and beyond the 32-bit range it is that
    // range's end.
    static int32_t Score(const Game& game);
    static int32_t CargoNum(const Game& game);
    static int32_t FreeSpace(const Game& game);
    static int32_t RentPrice(const Game& game, const Ruleset& rules);
    static int32_t HospitalPrice(const Game& game, const Ruleset& rules);
    // The most units of `good` a purchase may take now: within cash and free room, none of
    // a good not traded today or priced at 0.
    static int32_t Affordable(const Game& game, const Good& good);
    // The most a repayment may be now.
    static int32_t MostRepaid(const Game& game);
    // One day's interest on `amount` at `rate` percent: rate × amount ÷ 100 in single
    // precision, truncated toward zero.
    static int32_t Interest(float rate, int32_t amount);
    // What `amount` comes to after `days` day steps of interest at `rate`, each added as
    // the day step adds it. A forecast for the player, so past the 32-bit range it stays at
    // that range's end instead of wrapping as the day step would.
    static int32_t Compounded(float rate, int32_t amount, int32_t days);
    // The game's end came: the last day passed, the health or the reputation ran out.
    static bool Ended(const Game& game) { return game.Over; }
};

} // namespace Model
