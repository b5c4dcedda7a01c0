#pragma once

#include "Model/Game.h"

#include <cstdint>
#include <memory>

namespace Model {

// A game as it travels: its seed and the actions taken, with the score and the days it
// came to, which a replay of it must reach again. Written as Son (GameSon registers it).
struct Replay {
    int64_t Seed = 0;
    // The RulesetKind it was played by.
    int32_t Kind = 0;
    std::shared_ptr<ActionList> Actions = std::make_shared<ActionList>();
    int32_t Score = 0;
    int32_t Days = 0;
};

} // namespace Model
