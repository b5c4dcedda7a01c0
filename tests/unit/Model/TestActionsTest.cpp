#include "Model/Replayer.h"
#include "Model/Rules.h"
#include "unit/Model/TestRules.h"

#include <gtest/gtest.h>

namespace {

// The test panel's shortcuts are actions of the game on screen only: a replay, and so a
// verified score, refuses them.
TEST(TestActionsTest, AreTakenOnScreenOnlyAndRefusedInAReplay)
{
    Model::Ruleset screen = TestRules();
    screen.TestActions = true;
    Model::Game game = Model::Rules::NewGame(screen, 5);
    ASSERT_TRUE(Model::Rules::Apply(game, screen, Model::Action::Travel()).Taken());
    const int32_t cash = game.Money;
    const Model::Action gift{static_cast<int32_t>(Model::ActionKind::GIFT), 0, 100000, {}};
    ASSERT_TRUE(Model::Rules::Apply(game, screen, gift).Taken());
    EXPECT_EQ(game.Money, cash + 100000);
    ASSERT_TRUE(
        Model::Rules::Apply(game, screen, Model::Action::Of(Model::ActionKind::LAST_DAY)).Taken());
    EXPECT_EQ(game.Day, game.DayMax);

    const Model::Replayer::Result replay = Model::Replayer::Play(TestRules(), 5, *game.Actions);
    ASSERT_TRUE(replay.refusedAt);
    EXPECT_EQ(*replay.refusedAt, 1u);
    EXPECT_EQ(replay.refusal, Model::Refusal::UNKNOWN_ACTION);
}

} // namespace
