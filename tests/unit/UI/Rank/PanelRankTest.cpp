/*
 * Drives the leaderboard screen through its widgets on a real running game. Actors are saved
 * first, then the title's rank button opens the panel, and one frame passes before the row texts
 * are read back. Saving has to come before the press, because the tests read what the panel shows
 * after that single frame.
 */
#include "UI/Rank/PanelRank.h"

#include "System/ActorSystem/ActorSystem.h"
#include "UI/Title/PanelTitle.h"
#include "unit/UI/ScreenFixture.h"

namespace {

class PanelRankTest : public ScreenFixture {
protected:
    static void Save(const std::string& name, int32_t score)
    {
        auto actor = std::make_shared<Actor>();
        actor->Name = name;
        actor->Score = score;
        ActorSystem::Save(actor);
    }

    // Reads name and score from the child objects of Content, in child order, so index 0 is the
    // top row. The rank panel must already be open, as its pointer is used directly.
    std::vector<std::pair<std::string, std::string>> Rows()
    {
        std::vector<std::pair<std::string, std::string>> rows;
        engine::GameObject* content = Util::FindName(&Open<PanelRank>()->Object(), "Content");
        for (int i = 0; i < content->ChildCount(); ++i) {
            engine::GameObject* row = content->GetChild(i);
            rows.emplace_back(
                Util::FindName(row, "Name_Text")->GetComponent<engine::TextBase>()->GetText(),
                Util::FindName(row, "Score_Text")->GetComponent<engine::TextBase>()->GetText());
        }
        return rows;
    }
};

TEST_F(PanelRankTest, ListsTheBestTenBestFirstAsPlaceDotName)
{
    // Scores run from -300 to 800 in steps of 100, saved worst first. Ten rows therefore end at i
    // = 2 with 2 * 100 - 300 = -100, and players 0 and 1 drop out.
    for (int i = 0; i < 12; ++i)
        Save("玩家" + std::to_string(i), i * 100 - 300);
    Press<PanelTitle>("RankButton");
    Frame();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], std::make_pair(std::string("1.玩家11"), std::string("800")));
    EXPECT_EQ(rows[9], std::make_pair(std::string("10.玩家2"), std::string("-100")));
}

TEST_F(PanelRankTest, AnEmptyBoardHasNoRowsAndClosesWithItsButton)
{
    Press<PanelTitle>("RankButton");
    Frame();
    EXPECT_TRUE(Rows().empty());
    Press<PanelRank>("CloseButton");
    EXPECT_EQ(Open<PanelRank>(), nullptr);
}

} // namespace
