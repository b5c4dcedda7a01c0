#pragma once

#include "Bot.h"
#include "GameResult.h"
#include "Turn.h"

#include "Model/Game.h"
#include "Model/Ruleset.h"

#include <filesystem>
#include <vector>

// Plays whole games with the game's rules alone: the tables from the resource roots, the
// day step and the moves of the model, no engine, no screen. Every report is read, every
// notice accepted. Each game is replayed exactly by its seed.
class Simulator {
public:
    // Roots are searched in order for each table, as the game searches them.
    explicit Simulator(const std::vector<std::filesystem::path>& resourceRoots);

    GameResult Play(Bot& bot, uint64_t seed);
    // Games with seeds firstSeed, firstSeed + 1, ...
    std::vector<GameResult> PlayMany(Bot& bot, uint64_t firstSeed, int games);

    const Model::Ruleset& Rules() const { return rules; }
    // The last game played, with its actions: its replay.
    const Model::Game& LastGame() const { return game; }

private:
    Model::Ruleset rules;
    Model::Game game;
    Turn turn{game, rules};
};
