// The harder ruleset: no trade made and undone the same day leaves the player richer,
// each station trades only what it trades, contraband is caught by chance and the catch
// costs the goods and part of the cash, and a kept game is played on only by its rules.

#include "Model/HardRules.h"
#include "Model/GameSon.h"
#include "Model/Message.h"
#include "Model/Replayer.h"
#include "Model/Rules.h"

#include "Son/Core/Util.h"
#include "Son/SonScript/SonUtility.h"

#include "unit/Model/RandomPlayer.h"
#include "unit/Model/TestRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using Model::Action;
using Model::Game;
using Model::Rules;

Model::Ruleset Hard()
{
    return Model::HardRules::Make(TestRules());
}

// The random player's move, its journeys sent to a random station.
Action Move(RandomPlayer& player, const Game& game, const Model::Ruleset& rules,
            std::mt19937& stations)
{
    std::optional<Action> action = player.Choose(game);
    if (!action) return Action::Of(Model::ActionKind::CAFE);
    if (action->KindOf() == Model::ActionKind::TRAVEL) {
        const auto& line = rules.Hard.Stations;
        action->Station = line[stations() % line.size()].Name;
    }
    return *action;
}

// Every eighth move of hundreds of random games, every good traded is bought and sold
// back, and every good held sold and bought back, on a copy of the game.
TEST(HardRulesTest, ATradeUndoneTheSameDayNeverRaisesTheScore)
{
    const Model::Ruleset rules = Hard();
    int64_t tried = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        Game game = Rules::NewGame(rules, seed);
        RandomPlayer player(seed);
        std::mt19937 stations(seed);
        Rules::Apply(game, rules, Action::Travel());
        for (int step = 0; step < 400 && !game.Over; ++step) {
            if (step % 8 != 0) {
                Rules::Apply(game, rules, Move(player, game, rules, stations));
                continue;
            }
            const int32_t before = Rules::Score(game);
            for (const Model::Good& good : *game.Goods) {
                if (!good.Sellable) continue;
                const int32_t buy = Rules::Affordable(game, good);
                if (buy > 0) {
                    Game copy = game;
                    Rules::Apply(copy, rules, Action::Buy(good.Id, buy));
                    EXPECT_LE(Rules::Score(copy), before) << "buying " << good.Id;
                    Rules::Apply(copy, rules, Action::Sell(good.Id, buy));
                    EXPECT_LE(Rules::Score(copy), before)
                        << "seed " << seed << ": buying and selling " << buy << " of " << good.Id;
                    ++tried;
                }
                if (good.Num > 0) {
                    // Weak, the player may hold more than the warehouse now takes: what
                    // cannot be bought back was sold, not traded and undone.
                    Game copy = game;
                    Rules::Apply(copy, rules, Action::Sell(good.Id, good.Num));
                    if (Rules::Affordable(copy, *copy.Find(good.Id)) < good.Num) continue;
                    Rules::Apply(copy, rules, Action::Buy(good.Id, good.Num));
                    EXPECT_LE(Rules::Score(copy), before)
                        << "seed " << seed << ": selling and buying back " << good.Id;
                    ++tried;
                }
            }
            Rules::Apply(game, rules, Move(player, game, rules, stations));
        }
    }
    EXPECT_GT(tried, 10'000);
}

TEST(HardRulesTest, AStationNeverTradesWhatItDoesNotDealIn)
{
    const Model::Ruleset rules = Hard();
    int checked = 0;
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        Game game = Rules::NewGame(rules, seed);
        for (int day = 0; day < 40 && !game.Over; ++day) {
            const auto& line = rules.Hard.Stations;
            const Model::StationLean& station = line[(seed + day) % line.size()];
            Rules::Apply(game, rules, Action::Travel(station.Name));
            for (size_t g = 0; g < rules.Catalogue.size(); ++g) {
                const Model::Good* good = game.Find(rules.Catalogue[g].Id);
                if (!good || station.Percent[g] != 0) continue;
                EXPECT_FALSE(good->Sellable) << station.Name << " traded " << good->Id;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);
}

// Sells one unit of contraband a day at a station that takes it, until caught or out
// of days; what the catch did, if it came.
struct Catch {
    int saleNumber = 0; // 1 for the first sale
    int32_t cashBefore = 0;
    int32_t cashAfter = 0;
    int32_t heldBefore = 0;
    int32_t heldAfter = 0;
};

std::optional<Catch> SellContrabandUntilCaught(const Model::Ruleset& rules, uint32_t seed)
{
    Game game = Rules::NewGame(rules, seed);
    game.Money = 1'000'000;
    const int32_t fake = 5;
    int sales = 0;
    for (int day = 0; day < 40 && !game.Over; ++day) {
        // The third station pays well for fakes.
        Rules::Apply(game, rules, Action::Travel(rules.Hard.Stations[day % 2 ? 2 : 1].Name));
        const Model::Good* good = game.Find(fake);
        if (!good->Sellable) continue;
        if (good->Num < 2) Rules::Apply(game, rules, Action::Buy(fake, 3));
        Catch c{++sales, game.Money, 0, good->Num, 0};
        const Model::Outcome outcome = Rules::Apply(game, rules, Action::Sell(fake, 1));
        if (std::find(outcome.Messages.begin(), outcome.Messages.end(), Model::Message::SEIZED) ==
            outcome.Messages.end())
            continue;
        c.cashAfter = game.Money;
        c.heldAfter = game.Find(fake)->Num;
        return c;
    }
    return std::nullopt;
}

TEST(HardRulesTest, ContrabandIsCaughtByAChanceThatGrowsAndTheCatchCostsGoodsAndCash)
{
    const Model::Ruleset rules = Hard();
    int caught = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        const std::optional<Catch> c = SellContrabandUntilCaught(rules, seed);
        if (!c) continue;
        ++caught;
        EXPECT_GT(c->saleNumber, 1) << "seed " << seed << ": the first sale carries no risk";
        EXPECT_EQ(c->heldAfter, c->heldBefore - 1) << "seed " << seed;
        EXPECT_EQ(c->cashAfter, c->cashBefore - c->cashBefore * rules.Hard.FinePercent / 100)
            << "seed " << seed;
    }
    // The chance grows past a half before the reputation runs out: hardly anyone sells
    // ten fakes uncaught.
    EXPECT_GT(caught, 150);
}

TEST(HardRulesTest, AKeptGameAndAReplayRememberTheirRuleset)
{
    const Model::Ruleset hard = Hard();
    Game game = Rules::NewGame(hard, 9);
    for (int day = 0; day < 3; ++day)
        Rules::Apply(game, hard, Action::Travel(hard.Hard.Stations[day + 1].Name));
    Model::GameSon::Store(game);
    const auto read =
        SonUtility::FromSon<std::shared_ptr<Game>>(Son::Util::ToSon(std::make_shared<Game>(game)));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Kind, static_cast<int32_t>(Model::RulesetKind::HARD));
    Game classicRead = *read;
    EXPECT_NE(Model::GameSon::Load(classicRead, TestRules()), "");
    EXPECT_EQ(Model::GameSon::Load(*read, hard), "");
    EXPECT_EQ(*read, game);

    const Model::Replay replay = Model::Replayer::Of(game);
    const auto readReplay = SonUtility::FromSon<std::shared_ptr<Model::Replay>>(
        Son::Util::ToSon(std::make_shared<Model::Replay>(replay)));
    ASSERT_TRUE(readReplay);
    EXPECT_EQ(readReplay->Kind, static_cast<int32_t>(Model::RulesetKind::HARD));
    const auto replayed = Model::Replayer::Play(hard, *readReplay);
    EXPECT_EQ(Rules::Score(replayed.game), replay.Score);
    EXPECT_EQ(replayed.game.Station, game.Station);
}

} // namespace

namespace {

using Model::Refusal;

TEST(HardRulesTest, TheBankLendsUpToItsLimitUnderTheHarderRulesOnly)
{
    const Model::Ruleset hard = Hard();
    Game game = Rules::NewGame(hard, 4);
    Rules::Apply(game, hard, Action::Travel());
    const int32_t money = game.Money, debt = game.Debt;
    const int32_t most = hard.Hard.LendLimit - debt;
    ASSERT_GT(most, 1);

    Game classic = Rules::NewGame(TestRules(), 4);
    Rules::Apply(classic, TestRules(), Action::Travel());
    EXPECT_EQ(Rules::Apply(classic, TestRules(), Action::Borrow(100)).Refused,
              Refusal::NOT_IN_RULES);

    struct Case {
        int32_t amount;
        Refusal refused;
    };
    for (const Case& c : {Case{0, Refusal::BAD_LOAN}, Case{-5, Refusal::BAD_LOAN},
                          Case{most + 1, Refusal::BAD_LOAN}}) {
        Game tried = game;
        EXPECT_EQ(Rules::Apply(tried, hard, Action::Borrow(c.amount)).Refused, c.refused)
            << c.amount;
        EXPECT_EQ(tried, game) << c.amount;
    }
    const Model::Outcome lent = Rules::Apply(game, hard, Action::Borrow(most));
    ASSERT_TRUE(lent.Taken());
    EXPECT_EQ(game.Money, money + most);
    EXPECT_EQ(game.Debt, hard.Hard.LendLimit);
    ASSERT_EQ(lent.Entries.size(), 1u);
    EXPECT_EQ(lent.Entries[0].KindOf(), Model::EntryKind::BORROW);
    EXPECT_EQ(lent.Entries[0].After, hard.Hard.LendLimit);
    EXPECT_EQ(Rules::Apply(game, hard, Action::Borrow(1)).Refused, Refusal::BAD_LOAN);
}

} // namespace
