/*
 * Plays a game to its end by fixed greedy choices and writes the result as a submission. Play
 * applies each action through the rules and takes the replay from the final game; Body turns that
 * replay into JSON. The choices use no randomness of their own, so different games come from
 * different seeds.
 */
#include "GameMaker.h"

#include "Model/Replayer.h"
#include "Model/Rules.h"

#include <nlohmann/json.hpp>

Model::Replay GameMaker::Play(const Model::Ruleset& rules, int64_t seed)
{
    using Model::Action;
    using Model::Rules;
    Model::Game game = Rules::NewGame(rules, static_cast<uint64_t>(seed));
    const auto take = [&](const Action& a) { return Rules::Apply(game, rules, a).Taken(); };
    while (!game.Over) {
        while (!game.Reports->empty() && take(Action::Of(Model::ActionKind::READ))) {
        }
        for (const auto& good : *game.Goods)
            if (good.Num > 0 && good.Sellable && good.Price > good.Cost)
                take(Action::Sell(good.Id, good.Num));
        if (game.Debt > 0 && game.Money > game.Debt) take(Action::Repay(game.Debt));
        // Only goods with at least one affordable unit compete, and a tie keeps the earlier one:
        // of prices 30, 12 and 12, the first 12 wins.
        const Model::Good* cheapest = nullptr;
        for (const auto& good : *game.Goods)
            if (good.Sellable && good.Price > 0 && Rules::Affordable(game, good) > 0 &&
                (!cheapest || good.Price < cheapest->Price))
                cheapest = &good;
        if (cheapest) take(Action::Buy(cheapest->Id, Rules::Affordable(game, *cheapest)));
        // A refused journey ends the loop, which could otherwise repeat without the game ever
        // being over.
        if (!take(Action::Travel())) break;
    }
    return Model::Replayer::Of(game);
}

std::string GameMaker::Body(const Model::Replay& replay, const std::string& player,
                            const std::string& token, const std::string& name,
                            const std::string& date)
{
    nlohmann::json actions = nlohmann::json::array();
    for (const auto& a : *replay.Actions)
        actions.push_back(
            {{"kind", a.Kind}, {"good", a.Good}, {"units", a.Units}, {"station", a.Station}});
    nlohmann::json body{{"ruleset", "standard"}, {"seed", replay.Seed}, {"actions", actions},
                        {"name", name},          {"player", player},    {"token", token},
                        {"score", replay.Score}};
    if (!date.empty()) body["date"] = date;
    return body.dump();
}
