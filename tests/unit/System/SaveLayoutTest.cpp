// The store's two files: the game in progress in "game.son", the rest in "save.son". A
// move of the game must never rewrite the board (its cost would grow with the board), a
// finished game must not come back after a kill between the two writes, and a save of the
// older single-file layout must load and move its game without losing it.

#include "System/ActorSystem/ActorList.h"
#include "System/Data.h"
#include "System/Eventer.h"
#include "System/GameInProgress/GameInProgress.h"
#include "System/GameInProgress/SavedGame.h"

#include "support/LoggedErrors.h"
#include "unit/EngineFixture.h"

#include "Son/SonScript/SonUtility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class SaveLayoutTest : public EngineFixture {
protected:
    SaveLayoutTest() : EngineFixture("save-layout") {}

    fs::path Board() const { return dir / "save.son"; }
    fs::path GameFile() const { return dir / "game.son"; }

    void Start()
    {
        eng = std::make_unique<engine::Engine>(engine::EngineOptions{dir, {}, 1});
        engine::GameObject& object = eng->GetWorld().CreateObject("Save");
        object.AddComponent<Eventer>();
        object.AddComponent<Data>();
        eng->GetWorld().Awaken(object);
    }
    void Stop() { eng.reset(); }
    // One frame, and the writes it handed away finished.
    void Settled()
    {
        Frame();
        Data::Settle();
    }

    static std::shared_ptr<SaveMap> ReadMap(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return SonUtility::FromSon<std::shared_ptr<SaveMap>>(text.str());
    }

    static std::shared_ptr<SavedGame> Game(int32_t day)
    {
        auto game = std::make_shared<SavedGame>();
        game->Day = day;
        return game;
    }

    // The day of the game `map` holds; none without one.
    static std::optional<int32_t> DayIn(const SaveMap& map)
    {
        const std::any* value = map.Find(GameInProgress::Key);
        const auto* game = value ? std::any_cast<std::shared_ptr<SavedGame>>(value) : nullptr;
        if (!game || !*game) return std::nullopt;
        return (*game)->Day;
    }
    static std::optional<int32_t> KeptDay()
    {
        std::shared_ptr<SavedGame> game;
        if (!Data::TryGet(GameInProgress::Key, game) || !game) return std::nullopt;
        return game->Day;
    }

    static void WriteMap(const fs::path& file, const std::shared_ptr<SaveMap>& map)
    {
        std::ofstream(file, std::ios::binary) << SonUtility::ToSon(map);
    }

    // A board of one score, counting `scored` games, with `game` inside it when given (the
    // older layout).
    static std::shared_ptr<SaveMap> BoardMap(int32_t scored, std::shared_ptr<SavedGame> game = {})
    {
        auto actors = std::make_shared<ActorList>();
        auto actor = std::make_shared<Actor>();
        actor->Name = "老王";
        actor->Score = 4321;
        actors->push_back(actor);
        auto map = std::make_shared<SaveMap>();
        map->Set("SaveActor", actors);
        if (scored > 0) map->Set(Data::ScoredKey, scored);
        if (game) map->Set(GameInProgress::Key, std::move(game));
        return map;
    }
    static std::shared_ptr<SaveMap> GameMap(int32_t scored, std::shared_ptr<SavedGame> game)
    {
        auto map = std::make_shared<SaveMap>();
        map->Set(Data::ScoredKey, scored);
        if (game) map->Set(GameInProgress::Key, std::move(game));
        return map;
    }

    static struct stat Stat(const fs::path& file)
    {
        struct stat info {};
        ::stat(file.c_str(), &info);
        return info;
    }
};

// What a trade does to the store: the game is put in it again. The board's file is not
// replaced (same inode, same time), however long the board.
TEST_F(SaveLayoutTest, KeepingTheGameWritesOnlyTheGamesFile)
{
    WriteMap(Board(), BoardMap(0));
    Start();
    Settled();
    const struct stat before = Stat(Board());
    for (int32_t day = 1; day <= 3; ++day) {
        Data::Set(GameInProgress::Key, Game(day));
        // The story of the days played changes with the game and travels with it.
        Data::Set(GameInProgress::StoryKey, std::string("day ") + std::to_string(day));
        Settled();
    }
    const struct stat after = Stat(Board());
    EXPECT_EQ(after.st_ino, before.st_ino) << "the board was replaced";
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    const auto kept = ReadMap(GameFile());
    ASSERT_TRUE(kept);
    EXPECT_EQ(DayIn(*kept), 3);
    EXPECT_NE(kept->Find(GameInProgress::StoryKey), nullptr);
    const auto board = ReadMap(Board());
    ASSERT_TRUE(board);
    EXPECT_EQ(board->Find(GameInProgress::Key), nullptr);
    EXPECT_EQ(board->Find(GameInProgress::StoryKey), nullptr);
}

// A score counts a game on the board, and the game's file written after it records that
// count: the pair a kill can separate.
TEST_F(SaveLayoutTest, AScoreCountsTheGameAndTheGamesFileFollows)
{
    Start();
    Data::Set("SaveActor", std::make_shared<ActorList>());
    Data::Set(GameInProgress::Key, Game(40));
    Settled();
    Data::Get<std::shared_ptr<ActorList>>("SaveActor")->push_back(std::make_shared<Actor>());
    Data::NeedSave("SaveActor");
    Data::Remove(GameInProgress::Key);
    Settled();
    const auto board = ReadMap(Board());
    const auto kept = ReadMap(GameFile());
    ASSERT_TRUE(board && kept);
    EXPECT_EQ(Data::Scored(*board), 1);
    EXPECT_EQ(Data::Scored(*kept), 1);
    EXPECT_EQ(DayIn(*kept), std::nullopt);
}

struct LoadCase {
    const char* name;
    int32_t boardScored;
    // The game inside the board (the older layout), 0 for none.
    int32_t boardDay;
    // The game's file: absent when `gameScored` < 0; its game, 0 for none.
    int32_t gameScored;
    int32_t gameDay;
    // The game the store offers, 0 for none.
    int32_t offered;
};

void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.name;
}

class SaveLayoutLoadTest : public SaveLayoutTest, public ::testing::WithParamInterface<LoadCase> {};

// After the next frames (and their writes) the board never holds the game, and the game's
// file holds the one offered.
TEST_P(SaveLayoutLoadTest, OffersTheGameTheFilesAgreeOn)
{
    const LoadCase& c = GetParam();
    WriteMap(Board(), BoardMap(c.boardScored, c.boardDay > 0 ? Game(c.boardDay) : nullptr));
    if (c.gameScored >= 0)
        WriteMap(GameFile(), GameMap(c.gameScored, c.gameDay > 0 ? Game(c.gameDay) : nullptr));
    Start();
    EXPECT_EQ(KeptDay(), c.offered > 0 ? std::optional<int32_t>(c.offered) : std::nullopt);
    Settled();
    Settled();
    const auto board = ReadMap(Board());
    ASSERT_TRUE(board);
    EXPECT_EQ(board->Find(GameInProgress::Key), nullptr);
    EXPECT_EQ(Data::Scored(*board), c.boardScored);
    const auto kept = fs::exists(GameFile()) ? ReadMap(GameFile()) : nullptr;
    if (c.offered > 0) {
        ASSERT_TRUE(kept);
        EXPECT_EQ(DayIn(*kept), c.offered);
    } else if (kept) {
        EXPECT_EQ(DayIn(*kept), std::nullopt);
    }
    EXPECT_FALSE(fs::exists(dir / "save.son.bad"));
    EXPECT_FALSE(fs::exists(dir / "game.son.bad"));
    Stop();
    Start();
    EXPECT_EQ(KeptDay(), c.offered > 0 ? std::optional<int32_t>(c.offered) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveLayoutLoadTest,
    ::testing::Values(LoadCase{"gameUnderTheBoardsCount", 2, 0, 2, 7, 7},
                      // Scored, then killed before the game's file was written again.
                      LoadCase{"gameBehindTheBoard", 3, 0, 2, 7, 0},
                      // A board put back from an older copy: the game was not scored on it.
                      LoadCase{"gameAheadOfTheBoard", 1, 0, 2, 7, 7},
                      LoadCase{"noGame", 2, 0, 2, 0, 0},
                      // The older layout: one file, the game inside.
                      LoadCase{"olderSingleFile", 0, 5, -1, 0, 5},
                      LoadCase{"olderSingleFileWithoutAGame", 0, 0, -1, 0, 0},
                      // A move to the game's file cut short: the game's file is the newer word.
                      LoadCase{"moveCutShort", 0, 5, 0, 6, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// The older layout's game is in the board alone until the game's file holds it: a game
// file that cannot be written leaves it in the board.
TEST_F(SaveLayoutTest, AnOlderSavesGameStaysInTheBoardUntilItsFileIsWritten)
{
    WriteMap(Board(), BoardMap(0, Game(5)));
    Start();
    fs::create_directories(GameFile() / "in the way");
    ExpectErrorLog("无法替换");
    Settled();
    Data::Set("CloseMusic", true);
    Settled();
    const auto board = ReadMap(Board());
    ASSERT_TRUE(board);
    EXPECT_EQ(DayIn(*board), 5);
    fs::remove_all(GameFile());
    Data::Set("CloseSound", true);
    Settled();
    Settled();
    const auto moved = ReadMap(Board());
    const auto kept = ReadMap(GameFile());
    ASSERT_TRUE(moved && kept);
    EXPECT_EQ(moved->Find(GameInProgress::Key), nullptr);
    EXPECT_EQ(DayIn(*kept), 5);
}

} // namespace
