#pragma once

#include "Model/Game.h"
#include "Model/Refusal.h"
#include "Model/Replay.h"
#include "Model/Ruleset.h"

#include <cstdint>
#include <optional>

namespace Model {

// Plays a game again from its seed and actions, with the rules alone.
class Replayer {
public:
    struct Result {
        Game game;
        // The first action the rules refused, and why; the game stops before it.
        std::optional<size_t> refusedAt;
        Refusal refusal = Refusal::NONE;
    };

    // The replay of `game` as it stands: its seed, its actions, its score and day.
    static Replay Of(const Game& game);
    static Result Play(const Ruleset& rules, const Replay& replay);
    static Result Play(const Ruleset& rules, int64_t seed, const ActionList& actions);
};

} // namespace Model
