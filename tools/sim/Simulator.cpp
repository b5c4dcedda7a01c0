#include "Simulator.h"

#include "Model/Rules.h"

#include "Gen/TableLoadError.h"
#include "Gen/Tables.h"
#include "files/FileBytes.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

cfg::Tables LoadTables(const std::vector<fs::path>& roots)
{
    return cfg::Tables([&roots](const std::string& file) {
        for (const fs::path& root : roots) {
            const fs::path path = root / "Tables" / (file + ".bytes");
            std::error_code ec;
            if (!fs::is_regular_file(path, ec)) continue;
            const std::string bytes = tools::ReadFile(path);
            return cfg::ByteBuf(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        }
        throw cfg::TableLoadError(file, "the resource Tables/" + file + " is missing");
    });
}

// Without a good in play the market would be empty, as the game refuses to start.
Model::Ruleset LoadRules(const std::vector<fs::path>& roots)
{
    try {
        Model::Ruleset rules = Model::Ruleset::From(LoadTables(roots));
        if (std::none_of(rules.InPlay.begin(), rules.InPlay.end(), [](bool in) { return in; }))
            throw std::runtime_error("no good has IsInit true; the market would be empty");
        return rules;
    } catch (const cfg::TableLoadError& e) {
        throw std::runtime_error(std::string("the game cannot start: ") + e.what());
    }
}

} // namespace

Simulator::Simulator(const std::vector<fs::path>& resourceRoots) : rules(LoadRules(resourceRoots))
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
