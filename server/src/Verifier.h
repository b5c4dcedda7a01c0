#pragma once

#include "Failure.h"
#include "Model/Ruleset.h"
#include "Submission.h"

#include <cstdint>
#include <optional>

namespace Server {

// Plays a submitted game again with the rules alone: a score counts only when the replay
// takes every action, ends the game, and reaches that very score.
class Verifier {
public:
    struct Verified {
        int32_t score = 0;
        int32_t days = 0;
    };
    // A Failure with status 422 when the game is not what it claims.
    static std::variant<Verified, Failure> Check(const Model::Ruleset& rules,
                                                 const Submission& submission);
};

} // namespace Server
