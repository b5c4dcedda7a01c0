#include "Simulator.h"

#include "Model/Rules.h"

#include "Model/RulesetFiles.h"

namespace fs = std::filesystem;

Simulator::Simulator(const std::vector<fs::path>& resourceRoots)
    : rules(Model::RulesetFiles::Load(resourceRoots))
{
}

GameResult Simulator::Play(Bot& bot, uint64_t seed)
{
    Model::Rules::Start(game, rules, seed);
    bot.NewGame();

    GameResult result;
    result.seed = seed;
    for (;;) {
        const Model::Outcome day = Model::Rules::Apply(game, rules, Model::Action::Travel());
        if (game.Over) break;
        turn.Begin(day.Reports);
        bot.Play(turn);
        if (!result.debtClearedDay && game.Debt <= 0) result.debtClearedDay = game.Day;
        if (turn.Over()) break;
    }
    result.score = Model::Rules::Score(game);
    result.lastDay = game.Day;
    if (game.HP <= 0)
        result.ending = Ending::HEALTH;
    else if (game.Reputation <= 0)
        result.ending = Ending::ARREST;
    return result;
}

std::vector<GameResult> Simulator::PlayMany(Bot& bot, uint64_t firstSeed, int games)
{
    std::vector<GameResult> results;
    results.reserve(static_cast<size_t>(games));
    for (int i = 0; i < games; ++i)
        results.push_back(Play(bot, firstSeed + static_cast<uint64_t>(i)));
    return results;
}
