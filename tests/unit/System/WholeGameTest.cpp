// A whole game through the model, as the screens would drive it: a new game, forty day
// steps with trades, the bank, the hospital and every event dialog answered, the game-over
// step, the score saved to the leaderboard and read back by the next run.

#include "System/ActorSystem/ActorSystem.h"
#include "System/Data.h"
#include "System/StorySystem/StorySystem.h"
#include "unit/System/ModelFixture.h"

#include "UI/Main/PanelMain.h"
#include "UI/Over/PanelOver.h"

#include <algorithm>

namespace {

struct GameResult {
    int32_t steps = 0;
    int32_t trades = 0;
    int32_t reports = 0;
    int32_t score = 0;
    int32_t day = 0;
};

class WholeGameTest : public ModelFixture {
protected:
    // The game's own tables, as shipped, instead of the test's.
    void SetUp() override
    {
        ModelFixture::SetUp();
        fs::remove_all(ResourceDir() / "Tables");
    }

    // Answers every dialog the day brought, reports and notices alike.
    int AnswerDialogs()
    {
        int shown = 0;
        while (OpenConfirm()) {
            ++shown;
            PressOk();
        }
        return shown;
    }

    // Sells what is traded today at a profit, then spends half the cash on the cheapest
    // legal good, as far as the warehouse allows.
    int Trade()
    {
        int trades = 0;
        for (const auto& item : ItemSystem::GetSellableItem())
            if (item->Num > 0 && item->Price > item->Cost) {
                Player::Trade(*item, -item->Num);
                ++trades;
            }
        std::shared_ptr<Item> cheapest;
        for (const auto& item : ItemSystem::GetSellableItem())
            if (!item->IsIllegal && item->Price > 0 && (!cheapest || item->Price < cheapest->Price))
                cheapest = item;
        if (!cheapest) return trades;
        const int32_t num = std::min(PlayerData::Money() / 2 / cheapest->Price,
                                     PlayerData::CargoNumMax() - PlayerData::CargoNum());
        if (num > 0) {
            Player::Trade(*cheapest, num);
            ++trades;
        }
        return trades;
    }

    GameResult Play()
    {
        GameResult result;
        Player::NewGame();
        Util::OpenUI<PanelMain>();
        Frame();
        while (!IsOpen(PanelOver::Prefab)) {
            Player::NextDay();
            ++result.steps;
            result.reports += AnswerDialogs();
            if (IsOpen(PanelOver::Prefab)) break;
            result.trades += Trade();
            if (PlayerData::Day() == 20)
                Player::Bank(std::min(PlayerData::Money(), PlayerData::Debt()));
            if (PlayerData::HP() < 90 && PlayerData::Money() > PlayerData::HospitalPrice()) {
                Player::Hospital();
                AnswerDialogs();
            }
            Frame();
            EXPECT_LE(result.steps, 41) << "the game must end after its last day";
            if (result.steps > 41) break;
        }
        result.score = PlayerData::Score();
        result.day = PlayerData::Day();
        return result;
    }
};

TEST_F(WholeGameTest, FortyDaysToGameOverAndTheScoreSurvivesARestart)
{
    StartEngine(20261223);
    const GameResult game = Play();
    std::cout << "steps " << game.steps << ", trades " << game.trades << ", reports "
              << game.reports << ", score " << game.score << "\n";
    EXPECT_EQ(game.day, 40);
    EXPECT_EQ(game.steps, 41);
    EXPECT_GT(game.trades, 5);
    EXPECT_GT(game.reports, 0);
    EXPECT_FALSE(IsOpen(PanelMain::Prefab));

    // The game-over screen's OK: the typed name with the score of the finished game.
    auto actor = std::make_shared<Actor>();
    actor->Name = "四十天";
    actor->Score = PlayerData::Score();
    ActorSystem::Save(actor);
    Frame();
    StopEngine();

    StartEngine(7);
    const ActorList rank = ActorSystem::GetRank(10);
    ASSERT_EQ(rank.size(), 1u);
    EXPECT_EQ(rank[0]->Name, "四十天");
    EXPECT_EQ(rank[0]->Score, game.score);
}

TEST_F(WholeGameTest, TheSameSeedReplaysTheSameGame)
{
    StartEngine(99);
    const GameResult first = Play();
    StopEngine();
    StartEngine(99);
    const GameResult second = Play();
    EXPECT_EQ(second.score, first.score);
    EXPECT_EQ(second.trades, first.trades);
    EXPECT_EQ(second.reports, first.reports);
}

} // namespace
