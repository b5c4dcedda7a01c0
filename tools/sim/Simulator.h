#pragma once

#include "Bot.h"
#include "GameResult.h"
#include "Turn.h"

#include "Model/Game.h"
#include "Model/Ruleset.h"

#include <filesystem>
#include <utility>
#include <vector>

// Plays whole games with the game's rules alone: the tables from the resource roots, the
// day step and the moves of the model, no engine, no screen. Every report is read, every
// notice accepted. Each game is replayed exactly by its seed.
class Simulator {
public:
    // Roots are searched in order for each table, as the game searches them.
    explicit Simulator(const std::vector<std::filesystem::path>& resourceRoots,
                       Model::RulesetKind kind = Model::RulesetKind::CLASSIC);
    explicit Simulator(Model::Ruleset rules) : rules(std::move(rules)) {}

    GameResult Play(Bot& bot, uint64_t seed);
    // Games with seeds firstSeed, firstSeed + 1, ...
    std::vector<GameResult> PlayMany(Bot& bot, uint64_t firstSeed, int games);

    const Model::Ruleset& Rules() const { return rules; }
    // The last game played, with its actions: its replay.
    const Model::Game& LastGame() const { return game; }

    // Keep each day's score in the results (for the net-worth curves).
    void RecordWorth(bool on) { recordWorth = on; }

private:
    Model::Action Journey(Bot& bot);

    Model::Ruleset rules;
    bool recordWorth = false;
    Model::Game game;
    Turn turn{game, rules};
};
