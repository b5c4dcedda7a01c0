/*
 * Turns a game into its seed and action list, and plays such a list back through Rules::Apply on a
 * new game. Play does not compare the result with the replay's score and days; that is left to the
 * caller.
 */
#include "Model/Replayer.h"

#include "Model/Rules.h"

namespace Model {

Replay Replayer::Of(const Game& game)
{
    Replay replay;
    replay.Seed = game.Seed;
    replay.Kind = game.Kind;
    // The list is copied, so actions the game takes later do not reach the replay.
    replay.Actions = std::make_shared<ActionList>(*game.Actions);
    replay.Score = Rules::Score(game);
    replay.Days = game.Day;
    return replay;
}

Replayer::Result Replayer::Play(const Ruleset& rules, const Replay& replay)
{
    return Play(rules, replay.Seed, replay.Actions ? *replay.Actions : ActionList{});
}

Replayer::Result Replayer::Play(const Ruleset& rules, int64_t seed, const ActionList& actions)
{
    Result result{Rules::NewGame(rules, static_cast<uint64_t>(seed)), std::nullopt, Refusal::NONE};
    result.game.Actions->reserve(actions.size());
    for (size_t i = 0; i < actions.size(); ++i) {
        const Outcome outcome = Rules::Apply(result.game, rules, actions[i]);
        if (outcome.Taken()) continue;
        result.refusedAt = i;
        result.refusal = outcome.Refused;
        break;
    }
    return result;
}

} // namespace Model
