/*
 * Replays the actions from the submitted seed and compares the outcome with the claim. The tests
 * run in a fixed order, refused action, unfinished game, wrong score, and the first to fail gives
 * the reason.
 */
#include "Verifier.h"

#include "Model/Replayer.h"
#include "Model/Rules.h"

#include <string>

namespace Server {

std::variant<Verifier::Verified, Failure> Verifier::Check(const Model::Ruleset& rules,
                                                          const Submission& submission)
{
    const auto result = Model::Replayer::Play(rules, submission.seed, submission.actions);
    // The index counts from 0 and the message from 1, as in the messages of Parse.
    if (result.refusedAt)
        return Failure{422, "refused_action",
                       "action " + std::to_string(*result.refusedAt + 1) +
                           " cannot be taken in the replayed game"};
    if (!Model::Rules::Ended(result.game))
        return Failure{422, "not_ended", "the replayed game has not ended"};
    const int32_t score = Model::Rules::Score(result.game);
    if (score != submission.score)
        return Failure{422, "score_mismatch",
                       "the replayed game scores " + std::to_string(score) + ", not " +
                           std::to_string(submission.score)};
    return Verified{score, result.game.Day};
}

} // namespace Server
