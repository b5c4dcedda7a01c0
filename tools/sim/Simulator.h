#pragma once

#include "Bot.h"
#include "GameResult.h"
#include "ScratchFolder.h"

#include "engine/core/Engine.h"

#include <filesystem>
#include <memory>
#include <vector>

// Plays whole games through the game's own model: the first scene with its systems, the
// tables from the resource roots, Player's day step and actions. No screen is drawn; the
// dialogs the model opens are answered with OK. Each game is replayed exactly by its seed.
class Simulator {
public:
    // Roots are searched in order, as the game searches them. The save store gets a
    // private scratch folder, removed again with the simulator.
    explicit Simulator(std::vector<std::filesystem::path> resourceRoots);
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;
    ~Simulator();

    GameResult Play(Bot& bot, uint64_t seed);
    // Games with seeds firstSeed, firstSeed + 1, ...
    std::vector<GameResult> PlayMany(Bot& bot, uint64_t firstSeed, int games);

private:
    void Frame();

    // Declared first, so that it goes last: after the engine's final write, and also when
    // the constructor throws.
    ScratchFolder dataDir;
    std::unique_ptr<engine::Engine> engine;
};
