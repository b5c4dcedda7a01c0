/*
 * Runs a game as a loop over days: the rules apply the journey, the bot plays its turn on the new
 * day, and the day's milestones are noted. The one `game` and the `turn` bound to it serve every
 * game, so Start must set the game up before the bot is told of it.
 */
#include "Simulator.h"

#include "Model/HardRules.h"
#include "Model/Rules.h"

#include "Model/RulesetFiles.h"

namespace fs = std::filesystem;

Simulator::Simulator(const std::vector<fs::path>& resourceRoots, Model::RulesetKind kind)
    : rules(Model::HardRules::ForKind(Model::RulesetFiles::Load(resourceRoots), kind))
{
}

// Where the stations differ the bot picks the next one (another than where it is); by
// default the next along the line. Elsewhere the journey names none, as before.
Model::Action Simulator::Journey(Bot& bot)
{
    const auto& stations = rules.Hard.Stations;
    // Day 0 is the state before the first journey, so the bot is not asked for a destination then.
    if (rules.Kind != Model::RulesetKind::HARD || stations.empty() || game.Day == 0)
        return Model::Action::Travel();
    const int32_t n = static_cast<int32_t>(stations.size());
    const int32_t here = Model::HardRules::StationIndex(game, rules);
    int32_t next = bot.Destination(turn);
    // An invalid choice or the present station becomes the next one, wrapping round: from 3 of 4
    // stations, (3 + 1) % 4 = 0.
    if (next < 0 || next >= n || next == here) next = (here + 1) % n;
    return Model::Action::Travel(stations[static_cast<size_t>(next)].Name);
}

GameResult Simulator::Play(Bot& bot, uint64_t seed)
{
    Model::Rules::Start(game, rules, seed);
    bot.NewGame();

    GameResult result;
    result.seed = seed;
    for (;;) {
        const Model::Outcome day = Model::Rules::Apply(game, rules, Journey(bot));
        // A game ended by the journey itself gives the bot no turn and adds no entry to `worth`.
        if (game.Over) break;
        turn.Begin(day.Reports);
        bot.Play(turn);
        if (!result.debtClearedDay && game.Debt <= 0) result.debtClearedDay = game.Day;
        // Tested after the bot's turn, so a debt repaid today also counts as covered if the cash
        // left is not below what is still owed.
        if (!result.debtCoveredDay && game.Money >= game.Debt) result.debtCoveredDay = game.Day;
        if (recordWorth) result.worth.push_back(Model::Rules::Score(game));
        if (turn.Over()) break;
    }
    result.score = Model::Rules::Score(game);
    result.lastDay = game.Day;
    // Health is tested first, so it names the ending when both health and reputation have run out;
    // with neither, LAST_DAY stands.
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
