/*
 * Saves scores through ActorSystem in a running engine and checks ranking, placing and the writing
 * of the save file. Entries go into the list stored in Data under SaveActor, which keeps the
 * saving order, while GetRank returns a separate list sorted by falling score. Ties keep the order
 * in which they were saved, and PlaceFor has to agree with that. The last tests step frames and
 * count log messages to tell when a write takes place.
 */
#include "System/ActorSystem/ActorSystem.h"
#include "System/Data.h"

#include "unit/System/ModelFixture.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include <ostream>

namespace {

class ActorSystemTest : public ModelFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the engine starts, and the helpers below rely on a
        // started engine.
        ModelFixture::SetUp();
        StartEngine();
    }

    // Entries are saved one by one in the order given, which is what decides between equal scores
    // later.
    static void SaveAll(const std::vector<std::pair<int32_t, std::string>>& entries)
    {
        for (const auto& [score, name] : entries) {
            auto actor = std::make_shared<Actor>();
            actor->Score = score;
            actor->Name = name;
            ActorSystem::Save(actor);
        }
    }

    static std::vector<std::string> Names(const ActorList& list)
    {
        std::vector<std::string> names;
        for (const auto& actor : list)
            names.push_back(actor->Name);
        return names;
    }
};

// An expected list may be shorter than num: asking for 10 of 3 entries gives 3, and asking for 0
// gives none.
struct RankCase {
    std::vector<std::pair<int32_t, std::string>> saved;
    int32_t num;
    std::vector<std::string> expected;
};

void PrintTo(const RankCase& c, std::ostream* os)
{
    *os << c.saved.size() << " entries, rank " << c.num;
}

class RankTest : public ActorSystemTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(RankTest, BestFirstAndEqualScoresInTheOrderSaved)
{
    SaveAll(GetParam().saved);
    EXPECT_EQ(Names(ActorSystem::GetRank(GetParam().num)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, RankTest,
    ::testing::Values(RankCase{{{500, "a"}, {900, "b"}, {500, "c"}}, 10, {"b", "a", "c"}},
                      RankCase{
                          {{-5, "neg"}, {0, "zero"}, {-1, "neg1"}}, 10, {"zero", "neg1", "neg"}},
                      RankCase{{{1, "x"}, {2, "y"}}, 0, {}},
                      RankCase{{{1, ""}, {3, "named"}}, 1, {"named"}}, RankCase{{}, 10, {}}));

// The place a score would take is where GetRank puts it once saved.
TEST_F(ActorSystemTest, PlaceForAScoreIsWhereSavingItRanksIt)
{
    SaveAll({{500, "a"}, {900, "b"}, {500, "c"}, {-20, "d"}});
    // The scores lie above, on, between and below those on the board 900, 500, 500, -20. A new 500
    // goes behind both existing ones, so its place is 4, and -21 goes last at 5.
    for (const int32_t score : {901, 900, 600, 500, 0, -20, -21}) {
        const int32_t place = ActorSystem::PlaceFor(score);
        SaveAll({{score, "new"}});
        const ActorList board = ActorSystem::GetRank(100);
        ASSERT_GE(place, 1);
        ASSERT_LE(static_cast<size_t>(place), board.size());
        EXPECT_EQ(board[static_cast<size_t>(place) - 1]->Name, "new") << score;
        // The new entry is removed by rebuilding the board, so each score meets the same four
        // entries; otherwise earlier additions would shift later places.
        ActorSystem::DeleteAll();
        SaveAll({{500, "a"}, {900, "b"}, {500, "c"}, {-20, "d"}});
    }
    EXPECT_EQ(ActorSystem::PlaceFor(901), 1);
    EXPECT_EQ(ActorSystem::PlaceFor(500), 4);
    EXPECT_EQ(ActorSystem::PlaceFor(-21), 5);
}

TEST_F(ActorSystemTest, TwelveEntriesShowTheBestTenAsTheStoredObjects)
{
    for (int32_t i = 0; i < 12; ++i)
        SaveAll({{i * 10, std::to_string(i)}});
    const ActorList rank = ActorSystem::GetRank(10);
    ASSERT_EQ(rank.size(), 10u);
    EXPECT_EQ(rank.front()->Score, 110);
    EXPECT_EQ(rank.back()->Score, 20);
    const auto stored = Data::Get<std::shared_ptr<ActorList>>("SaveActor");
    EXPECT_EQ(stored->front()->Score, 0) << "the stored list keeps the saving order";
    // This compares pointers, not contents: the tenth best must be the very object stored third,
    // the one saved with 20.
    EXPECT_EQ(rank.back(), (*stored)[2]);
}

// Few distinct scores over many entries make long runs of ties, where a selection that
// loses the saving order shows; the sizes straddle the switch to sorting a copy.
TEST_F(ActorSystemTest, BestOfALongBoardMatchesAStableSortOfTheWholeBoard)
{
    // The fixed seed repeats the same board on each run. With 41 possible scores for 3000 entries,
    // a score has about 73 holders on average.
    std::mt19937 random(17);
    std::uniform_int_distribution<int32_t> score(-20, 20);
    for (int32_t i = 0; i < 3000; ++i)
        SaveAll({{score(random), std::to_string(i)}});
    // Sorting works on a copy of the list, so the stored saving order that GetRank depends on is
    // left alone; the copy shares its Actor objects with the store.
    ActorList sorted = *Data::Get<std::shared_ptr<ActorList>>("SaveActor");
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->Score > b->Score; });
    for (const int32_t num : {1, 10, 63, 64, 65, 500, 2999, 3000, 4000}) {
        // For 4000 the count is capped at the 3000 entries present, so the end iterator below
        // stays within the list.
        const size_t count = std::min<size_t>(num, sorted.size());
        EXPECT_EQ(ActorSystem::GetRank(num), ActorList(sorted.begin(), sorted.begin() + count))
            << "rank " << num;
    }
}

TEST_F(ActorSystemTest, SavingWritesAtTheEndOfTheFrame)
{
    // The count is taken first and compared as a difference, so messages logged earlier do not
    // matter.
    const int before = CountLogs("存档成功");
    SaveAll({{700, "abc"}});
    Frame();
    EXPECT_EQ(CountLogs("存档成功"), before + 1);
}

TEST_F(ActorSystemTest, DeleteAllEmptiesAtOnceAndReachesTheFileWithTheNextWrite)
{
    SaveAll({{700, "abc"}});
    Frame();
    const int before = CountLogs("存档成功");
    ActorSystem::DeleteAll();
    // Checked before the next frame, which shows that the list empties without waiting for a
    // write.
    EXPECT_TRUE(ActorSystem::GetRank(10).empty());
    Frame();
    EXPECT_EQ(CountLogs("存档成功"), before) << "emptying does not mark the store dirty";
    // After that frame the file still has content, since no write followed the deletion. Shutdown
    // then writes the store, and only after it can the name be expected to be gone from the file.
    EXPECT_NE(std::ifstream(SavePath()).peek(), EOF);
    eng->Shutdown();
    std::ifstream in(SavePath());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("abc"), std::string::npos);
}

} // namespace
