// A game is its seed and its actions: thousands of random games, replayed, written as Son
// and read back by both readers, interrupted and continued, must all come to the same
// game and score.

#include "Model/Replayer.h"
#include "Model/GameSon.h"
#include "Model/Rules.h"

#include "Son/Core/CanonicalReader.h"
#include "Son/Core/Util.h"
#include "Son/SonScript/SonUtility.h"

#include "unit/Model/RandomPlayer.h"
#include "unit/Model/TestRules.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace {

using Model::Game;

// Plays random moves from `seed` to the end; `at` is called with the game after each.
Game PlayRandom(const Model::Ruleset& rules, uint64_t seed,
                const std::function<void(const Game&)>& at = {})
{
    Game game = Model::Rules::NewGame(rules, seed);
    RandomPlayer player(static_cast<uint32_t>(seed));
    for (int step = 0; step < 5000 && !game.Over; ++step) {
        const auto action = step == 0 ? Model::Action::Travel() : player.Choose(game);
        if (!action) continue;
        const Model::Outcome outcome = Model::Rules::Apply(game, rules, *action);
        EXPECT_TRUE(outcome.Taken()) << "seed " << seed << " step " << step;
        if (at) at(game);
    }
    EXPECT_TRUE(game.Over) << "seed " << seed;
    return game;
}

// The two readers of Son text, each giving the value or nothing.
const std::function<std::any(const std::string&)> Readers[] = {
    [](const std::string& text) { return Son::CanonicalReader::Read(text).value_or(std::any()); },
    [](const std::string& text) { return SonUtility::ReadWithParser(text); },
};

std::string ToSon(Game game)
{
    Model::GameSon::Store(game);
    return Son::Util::ToSon(std::make_shared<Game>(std::move(game)));
}

// The game the text holds, made playable again; null when it cannot be.
std::shared_ptr<Game> FromSon(const std::string& text, const Model::Ruleset& rules,
                              const std::function<std::any(const std::string&)>& read)
{
    std::any value = read(text);
    auto* game = std::any_cast<std::shared_ptr<Game>>(&value);
    if (!game || !*game) return nullptr;
    const std::string why = Model::GameSon::Load(**game, rules);
    EXPECT_EQ(why, "");
    return why.empty() ? *game : nullptr;
}

TEST(ReplayerTest, RandomGamesReplayToTheSameGameAndScore)
{
    const Model::Ruleset rules = TestRules();
    for (uint64_t seed = 1; seed <= 3000; ++seed) {
        const Game played = PlayRandom(rules, seed);
        const Model::Replayer::Result again =
            Model::Replayer::Play(rules, Model::Replayer::Of(played));
        ASSERT_FALSE(again.refusedAt) << "seed " << seed;
        ASSERT_EQ(again.game, played) << "seed " << seed;
        ASSERT_EQ(Model::Rules::Score(again.game), Model::Rules::Score(played));
    }
}

TEST(ReplayerTest, AReplayReadBackByEitherReaderReplaysTheSameGame)
{
    const Model::Ruleset rules = TestRules();
    for (uint64_t seed = 1; seed <= 1000; ++seed) {
        const Game played = PlayRandom(rules, seed);
        const std::string text =
            Son::Util::ToSon(std::make_shared<Model::Replay>(Model::Replayer::Of(played)));
        for (const auto& read : Readers) {
            std::any value = read(text);
            const auto* replay = std::any_cast<std::shared_ptr<Model::Replay>>(&value);
            ASSERT_TRUE(replay && *replay) << "seed " << seed;
            EXPECT_EQ((*replay)->Score, Model::Rules::Score(played));
            const Model::Replayer::Result again = Model::Replayer::Play(rules, **replay);
            ASSERT_FALSE(again.refusedAt);
            ASSERT_EQ(again.game, played) << "seed " << seed;
        }
    }
}

// Kept at a random moment, written, read back and continued with the rest of the moves,
// a game ends where the one never interrupted ends.
TEST(ReplayerTest, AGameKeptAndContinuedEndsAsOneNeverInterrupted)
{
    const Model::Ruleset rules = TestRules();
    for (uint64_t seed = 1; seed <= 1000; ++seed) {
        const size_t stop = seed % 97;
        std::string kept;
        size_t keptAfter = 0;
        const Game played = PlayRandom(rules, seed, [&](const Game& game) {
            if (game.Actions->size() != stop + 1) return;
            kept = ToSon(game);
            keptAfter = game.Actions->size();
        });
        if (kept.empty()) continue;
        for (const auto& read : Readers) {
            const std::shared_ptr<Game> continued = FromSon(kept, rules, read);
            ASSERT_TRUE(continued) << "seed " << seed;
            for (size_t i = keptAfter; i < played.Actions->size(); ++i)
                ASSERT_TRUE(Model::Rules::Apply(*continued, rules, (*played.Actions)[i]).Taken());
            ASSERT_EQ(*continued, played) << "seed " << seed;
        }
    }
}

TEST(ReplayerTest, AReplayStopsAtTheFirstActionTheRulesRefuse)
{
    const Model::Ruleset rules = TestRules();
    const Game played = PlayRandom(rules, 5);
    Model::Replay replay = Model::Replayer::Of(played);
    Model::ActionList& actions = *replay.Actions;
    size_t buy = 0;
    while (actions[buy].KindOf() != Model::ActionKind::BUY)
        ++buy;
    actions[buy].Units = 1'000'000'000;
    const Model::Replayer::Result result = Model::Replayer::Play(rules, replay);
    ASSERT_TRUE(result.refusedAt);
    EXPECT_EQ(*result.refusedAt, buy);
    EXPECT_EQ(result.refusal, Model::Refusal::CANNOT_PAY);
    EXPECT_EQ(result.game.Actions->size(), buy);
}

} // namespace
