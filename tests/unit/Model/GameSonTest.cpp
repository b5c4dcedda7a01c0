// A game read from a file is played only when every value lies where the rules can bring
// it and every good is in the catalogue; the catalogue's half of each good is filled in.

#include "Model/GameSon.h"
#include "Model/Rules.h"

#include "Son/Core/Util.h"
#include "Son/SonScript/SonUtility.h"

#include "unit/Model/TestRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

using Model::Game;

// A game a few days in, with goods held, written and read back as a file would be.
Game KeptGame(const Model::Ruleset& rules)
{
    // The seed is fixed, so each call with the same rules starts from the same game.
    Game game = Model::Rules::NewGame(rules, 3);
    for (int day = 0; day < 4; ++day)
        Model::Rules::Apply(game, rules, Model::Action::Travel());
    for (const Model::Good& good : *game.Goods)
        if (Model::Rules::Affordable(game, good) > 0) {
            Model::Rules::Apply(game, rules, Model::Action::Buy(good.Id, 1));
            // One good is enough, and leaving at once keeps the loop from going on over a list
            // that Apply has just worked on.
            break;
        }
    // Comes after the last move, since a move made later could leave what was stored behind the
    // game.
    Model::GameSon::Store(game);
    return game;
}

// Takes the game by value and moves that copy into the pointer, so the caller's own game remains
// for comparison.
std::shared_ptr<Game> ReadBack(Game game)
{
    return SonUtility::FromSon<std::shared_ptr<Game>>(
        Son::Util::ToSon(std::make_shared<Game>(std::move(game))));
}

TEST(GameSonTest, AGameReadBackIsTheGameWithItsCatalogueFilledIn)
{
    const Model::Ruleset rules = TestRules();
    const Game game = KeptGame(rules);
    const std::shared_ptr<Game> read = ReadBack(game);
    ASSERT_TRUE(read);
    // Names are not in the written form: before Load the field is empty, and Load takes it from
    // the catalogue.
    EXPECT_EQ((*read->Goods)[0].Name, "");
    // Load answers with the reason for a refusal, so an empty string means the game was accepted.
    EXPECT_EQ(Model::GameSon::Load(*read, rules), "");
    EXPECT_EQ(*read, game);
    EXPECT_EQ((*read->Goods)[4].Name, "假包");
    EXPECT_TRUE((*read->Goods)[4].IsIllegal);
}

TEST(GameSonTest, AValueOutOfItsRangeOrAGoodNotInTheCatalogueIsRefused)
{
    const Model::Ruleset rules = TestRules();
    // Being constexpr, it can be used in the lambda below without a capture.
    constexpr int32_t Min = std::numeric_limits<int32_t>::min();
    // Each entry makes one change to a game that is otherwise valid. The rate that is no number
    // needs its own case because NaN compares false with everything, so a plain test for too low
    // or too high would let it through.
    const struct {
        const char* what;
        std::function<void(Game&)> spoil;
    } cases[] = {
        {"day 0", [](Game& g) { g.Day = 0; }},
        {"past the last day", [](Game& g) { g.Day = g.DayMax + 1; }},
        {"no last day", [](Game& g) { g.DayMax = 0; }},
        {"health above full", [](Game& g) { g.HP = 101; }},
        {"reputation above its start", [](Game& g) { g.Reputation = 101; }},
        {"negative cash", [](Game& g) { g.Money = -1; }},
        {"a negative warehouse", [](Game& g) { g.CargoNumMax = -10; }},
        {"more cargo than room", [](Game& g) { (*g.Goods)[0].Num = g.CargoNumMax + 1; }},
        {"a hospital that pays", [](Game& g) { g.HospitalPriceMult = -3500; }},
        {"a rent that pays", [](Game& g) { g.CargoPriceMult = Min; }},
        {"contraband that raises reputation", [](Game& g) { g.IllegalCost = -10; }},
        {"a rate that is no number",
         [](Game& g) { g.MoneyRate = std::numeric_limits<float>::quiet_NaN(); }},
        {"an endless rate", [](Game& g) { g.DebtRate = std::numeric_limits<float>::infinity(); }},
        {"a huge score multiplier", [](Game& g) { g.ScoreMult = 1e9f; }},
        {"a good not in the catalogue", [](Game& g) { (*g.Goods)[0].Id = 99; }},
        {"a good twice", [](Game& g) { (*g.Goods)[1].Id = (*g.Goods)[0].Id; }},
        {"no goods", [](Game& g) { g.Goods->clear(); }},
        {"negative units", [](Game& g) { (*g.Goods)[0].Num = -1; }},
        {"a negative price", [](Game& g) { (*g.Goods)[0].Price = -5; }},
        {"a negative cost", [](Game& g) { (*g.Goods)[0].Cost = -5; }},
        {"no goods list", [](Game& g) { g.Goods.reset(); }},
        {"no journal", [](Game& g) { g.Entries.reset(); }},
        {"a report of no kind",
         [](Game& g) {
             g.Reports->push_back({99, 0, 0, {}});
         }},
        {"a journal line of no kind",
         [](Game& g) {
             g.Entries->push_back(Model::JournalEntry{1, 42, 0, 0, 0, 0, 0, 0, {}});
         }},
        {"an action of no kind",
         [](Game& g) {
             g.Actions->push_back({-1, 0, 0, {}});
         }},
        {"a price range upside down",
         [](Game& g) {
             // The low end, 50, is above the high end, 10.
             g.Seen->push_back({1, 50, 10});
         }},
        {"a generator text cut short", [](Game& g) { g.Rand.resize(g.Rand.size() / 2); }},
        {"an all-zero dice", [](Game& g) { g.EngineRand = "0 0"; }},
    };
    const Game good = KeptGame(rules);
    for (const auto& c : cases) {
        // A fresh copy for each case, so that the damage of one cannot cause the refusal of the
        // next.
        Game game = good;
        c.spoil(game);
        // Only some reason is required, not its wording; the case's label tells which change was
        // let through.
        EXPECT_NE(Model::GameSon::Load(game, rules), "") << c.what;
    }
    // An unspoiled copy must still load after all the cases. This shows that the refusals came
    // from the changes, and that clearing or editing a copy's lists did not reach the game they
    // were copied from.
    Game untouched = good;
    EXPECT_EQ(Model::GameSon::Load(untouched, rules), "");
}

} // namespace
