// The game the screens play is its seed and its actions: random games played through what
// the screens call (trades, the bank, the hospital's and the agency's questions answered,
// the café, the journeys, every report's OK) replay with the rules alone to the very same
// game and score. A change the screens made to the game outside an action, or an action
// that was not recorded, would part the two.

#include "Model/Replayer.h"
#include "Model/Rules.h"
#include "unit/Model/RandomPlayer.h"
#include "unit/System/ModelFixture.h"

#include "UI/Over/PanelOver.h"

namespace {

class ScreensReplayTest : public ModelFixture {
protected:
    // What the screens do for `action`; a question is answered yes.
    void Play(const Model::Action& action)
    {
        const Model::Good* good = PlayerData::Game().Find(action.Good);
        switch (action.KindOf()) {
        case Model::ActionKind::TRAVEL: Player::NextDay(action.Station); break;
        case Model::ActionKind::BUY: Player::Trade(*good, action.Units); break;
        case Model::ActionKind::SELL: Player::Trade(*good, -action.Units); break;
        case Model::ActionKind::REPAY: Player::Bank(action.Units); break;
        case Model::ActionKind::HOSPITAL:
            Player::Hospital();
            if (OpenConfirm()) PressOk();
            break;
        case Model::ActionKind::RENT:
            Player::Rental();
            if (OpenConfirm()) PressOk();
            break;
        case Model::ActionKind::CAFE: Player::InternetCafe(); break;
        // The bank dialog's loan, under the harder rules.
        case Model::ActionKind::BORROW: Player::Apply(action); break;
        case Model::ActionKind::READ:
        case Model::ActionKind::GIFT:
        case Model::ActionKind::LAST_DAY: break;
        }
    }

    // Every report is read with its OK, as a player would; a closed one is read in the
    // frame after.
    void AnswerAll()
    {
        while (OpenConfirm())
            PressOk();
        Frame();
    }
};

TEST_F(ScreensReplayTest, AGamePlayedOnTheScreensReplaysToTheSameGameAndScore)
{
    StartEngine();
    for (uint64_t seed = 1; seed <= 9; ++seed) {
        const auto kind = seed % 3 == 0 ? Model::RulesetKind::HARD : Model::RulesetKind::CLASSIC;
        Player::NewGame(kind, seed * 7919);
        RandomPlayer player(static_cast<uint32_t>(seed));
        for (int step = 0; step < 3000 && !PlayerData::Over(); ++step) {
            AnswerAll();
            const std::optional<Model::Action> action =
                step == 0 ? Model::Action::Travel() : player.Choose(PlayerData::Game());
            if (action) Play(*action);
        }
        AnswerAll();
        ASSERT_TRUE(PlayerData::Over()) << "seed " << seed;
        const Model::Game& played = PlayerData::Game();
        const Model::Replayer::Result replay =
            Model::Replayer::Play(PlayerData::Rules(), played.Seed, *played.Actions);
        EXPECT_FALSE(replay.refusedAt) << "seed " << seed;
        EXPECT_TRUE(replay.game == played) << "seed " << seed;
        EXPECT_EQ(Model::Rules::Score(replay.game), PlayerData::Score()) << "seed " << seed;
        EXPECT_GT(played.Actions->size(), 40u) << "seed " << seed;
        EXPECT_TRUE(IsOpen(PanelOver::Prefab)) << "seed " << seed;
        Util::CloseUI<PanelOver>();
        if (HasFailure()) return;
    }
}

} // namespace
