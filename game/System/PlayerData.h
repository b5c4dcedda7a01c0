#pragma once

#include "System/BaseSystem.h"

#include "Gen/Tables.h"
#include "Model/Game.h"
#include "Model/Ruleset.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The one game of the run and the rules it is played by, and the configuration tables for
// the whole run. The game is a Model::Game value: every change to it is an action through
// Model::Rules (Player applies them), and the read functions below are views of it that the
// screens draw from; none of them keeps a number of its own.
class PlayerData : public BaseSystem<PlayerData> {
public:
    // Properties
    static const cfg::Tables& Table() { return *table; }
    // The game being played (or the last one, until the next starts).
    static Model::Game& Game() { return Ins->game; }
    // The rules it is played by: the classic ruleset made from the tables, or another kind
    // on the same catalogue.
    static const Model::Ruleset& Rules() { return Ins->rules; }
    // The classic ruleset of the tables, whatever the game's kind.
    static const Model::Ruleset& Classic() { return Ins->classic; }
    // The game's own ruleset replaced; only a new game or a continued one does this.
    static void UseRules(Model::RulesetKind kind);

    // What the screens read of the game.
    static int32_t FullHP() { return Rules().FullHP; }
    static int32_t HP() { return Game().HP; }
    static int32_t Reputation() { return Game().Reputation; }
    static int32_t Money() { return Game().Money; }
    static int32_t Debt() { return Game().Debt; }
    static float MoneyRate() { return Game().MoneyRate; } // percent a day
    static float DebtRate() { return Game().DebtRate; }
    static int32_t Day() { return Game().Day; }
    static int32_t DayMax() { return Game().DayMax; }
    static int32_t CargoNumMax() { return Game().CargoNumMax; }
    static int32_t HospitalPriceMult() { return Game().HospitalPriceMult; }
    static float ScoreMult() { return Game().ScoreMult; }
    static int32_t IllegalCost() { return Game().IllegalCost; }
    static bool Over() { return Game().Over; }
    // Cash minus debt plus the stock at cost (at resale under the harder rules), times
    // ScoreMult; saturated to the int range.
    static int32_t Score();
    static int32_t CargoNum();
    // The price of the next ten units of room.
    static int32_t CargoPrice();
    static int32_t HospitalPrice();
    // One day's interest on `amount` at `rate` percent, as the day step adds it.
    static int32_t Interest(float rate, int32_t amount);

    // The rules a new game is played by when none is chosen: --ruleset, else classic.
    static Model::RulesetKind DefaultKind() { return Ins->defaultKind; }
    // The seed the next new game starts from when none is given: --seed for the first
    // game of a run, then each next one drawn from it; a varying one without --seed.
    static uint64_t NextSeed();

    // Why the tables could not be loaded, set by the creation hook; the application checks
    // it before the first frame and stops, since the game cannot run on part of its tables.
    static const std::optional<std::string>& LoadFailure() { return loadFailure; }

    void Awake() override;

private:
    static cfg::ByteBuf LoadTable(const std::string& file);

    static inline std::shared_ptr<const cfg::Tables> table;
    static inline std::optional<std::string> loadFailure;

    Model::Ruleset classic;
    Model::Ruleset rules;
    Model::Game game;
    uint64_t seed = 0;
    Model::RulesetKind defaultKind = Model::RulesetKind::CLASSIC;
};
