#include "System/Data.h"

#include "System/ActorSystem/ActorSystem.h"
#include "System/GameInProgress/GameInProgress.h"
#include "System/SaveFile.h"
#include "UI/FlyText/PanelFlyText.h"
#include "support/LoggedErrors.h"
#include "unit/System/ModelFixture.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <stop_token>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <ostream>

namespace {

// While one lives, no file of this process may grow past `bytes`: a write beyond fails as
// on a full disk (EFBIG, its signal ignored). Unlike a read-only folder, it holds for root.
class FullDisk {
public:
    // The limit counts the size of each file, not the space used in total, so a handful of bytes
    // is enough to make the next save fail.
    explicit FullDisk(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // By default SIGXFSZ ends the process; ignored, it lets the write return an error that the
        // code under test can report.
        previous = std::signal(SIGXFSZ, SIG_IGN);
        // Lowers only the soft limit. An unprivileged process could not raise a lowered hard limit
        // again in the destructor.
        const rlimit full{bytes, saved.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &full);
    }
    // Lifts the limit before giving the signal back, so that the default action is never in force
    // while writes are still being cut off.
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    // A copy would put the limit and the handler back a second time, at the end of its own life.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved{};
    void (*previous)(int) = nullptr;
};

class DataTest : public ModelFixture {
protected:
    // A file that cannot be opened reads as "", just like an empty one, so use fs::exists where
    // the difference matters.
    static std::string ReadText(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string SaveText() const { return ReadText(SavePath()); }

    // The damaged saves kept, newest first: save.son.bad, save.son.bad.1, ...; a gap in
    // the names reads as "", and the list ends at the last file there.
    std::vector<std::string> KeptBad() const
    {
        std::vector<std::string> kept;
        // Looks two names past the last permitted age, KeptBad - 1, so a file kept too long shows
        // up as an extra entry instead of going unnoticed.
        for (int age = 0; age <= Data::KeptBad + 1; ++age) {
            const fs::path file = SaveFile::KeptName(DataDir() / "save.son.bad", age);
            kept.push_back(fs::exists(file) ? ReadText(file) : "");
        }
        while (!kept.empty() && kept.back().empty())
            kept.pop_back();
        return kept;
    }

    // Parses the file itself instead of asking Data, so a test sees what reached the disk and not
    // what is held in memory.
    std::shared_ptr<SaveMap> SavedStore() const
    {
        return SonUtility::FromSon<std::shared_ptr<SaveMap>>(SaveText());
    }

    // Replaces the whole file. The unnamed stream closes at the end of the statement, so the text
    // is complete before an engine reads it.
    void WriteSave(const std::string& text) const
    {
        std::ofstream(SavePath(), std::ios::binary) << text;
    }

    // Counts the success lines in the log, so a failed write is not included. Tests take the count
    // before and after a step or clear the log first.
    int Writes() const { return CountLogs("存档成功"); }

    // The notices are recorded by the fixture; its stand-in for the panel that shows them
    // has none of the real one's parts, and is closed before a test that gives some.
    static void CloseNoticePanel() { Util::CloseUI<PanelFlyText>(); }

    // Matches only at position 0, for lines whose ending varies, such as a failure followed by its
    // reason.
    int CountLogsStartingWith(const std::string& start) const
    {
        int n = 0;
        for (const LogLine& line : logs)
            n += line.text.rfind(start, 0) == 0;
        return n;
    }

    // The names of the save's temporary files in the data folder.
    std::vector<std::string> Temporaries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(DataDir())) {
            const std::string name = entry.path().filename().string();
            // The prefix is the save's own name plus the mark, so temporaries of other files in
            // the folder are not counted.
            if (name.rfind(std::string("save.son") + SaveFile::TempMark, 0) == 0)
                names.push_back(name);
        }
        return names;
    }
};

TEST_F(DataTest, FirstRunLogsTheLoadAndCreatesTheFileAfterTheFirstFrame)
{
    // Builds the engine by hand instead of through StartEngine, to look at the folder between the
    // load and the first frame.
    eng = std::make_unique<engine::Engine>(engine::EngineOptions{
        DataDir(), {ResourceDir(), FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES}, 1});
    engine::LoadScene(*eng, "Scenes/Main");
    EXPECT_EQ(CountLogs("读档成功"), 1);
    EXPECT_FALSE(fs::exists(SavePath()));
    Frame();
    ASSERT_TRUE(fs::exists(SavePath()));
    EXPECT_EQ(Writes(), 1);
    const auto store = SavedStore();
    ASSERT_TRUE(store);
    const std::any* actors = store->Find("SaveActor");
    ASSERT_NE(actors, nullptr);
    EXPECT_TRUE(std::any_cast<std::shared_ptr<ActorList>>(*actors)->empty());
    EXPECT_TRUE(ActorSystem::GetRank(10).empty());
}

TEST_F(DataTest, ChangesWithinOneFrameGiveOneWriteAtItsEnd)
{
    StartEngine();
    // A base to compare with, so that writes made during the start do not matter.
    const int before = Writes();
    Data::Set("CloseMusic", true);
    Data::Set("CloseSound", true);
    // Set and removed within one frame, the key never reaches the file: the write at the end sees
    // only the final state.
    Data::Remove("CloseMusic");
    Data::Remove("NoSuchKey");
    EXPECT_EQ(Writes(), before);
    Frame();
    EXPECT_EQ(Writes(), before + 1);
    // A frame without changes must not write, which shows that the first write settled the pending
    // request.
    Frame();
    EXPECT_EQ(Writes(), before + 1);
    const auto store = SavedStore();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->Contains("CloseMusic"));
    EXPECT_TRUE(std::any_cast<bool>(*store->Find("CloseSound")));
}

TEST_F(DataTest, RemovingAnAbsentKeyStillWrites)
{
    StartEngine();
    const int before = Writes();
    // Remove asks for a save whether or not it found the key.
    Data::Remove("CloseMusic");
    Frame();
    EXPECT_EQ(Writes(), before + 1);
}

TEST_F(DataTest, QuittingWritesEvenWhenNothingChanged)
{
    StartEngine();
    // Lets a write still pending from the start happen now, so the one counted below belongs to
    // the quit.
    Frame();
    const int before = Writes();
    // With the file gone, finding it afterwards proves that the quit wrote it and did not merely
    // leave it there.
    fs::remove(SavePath());
    eng->Shutdown();
    EXPECT_EQ(Writes(), before + 1);
    EXPECT_TRUE(fs::exists(SavePath()));
}

TEST_F(DataTest, GetAndTryGetOfAbsentKeysGiveDefaults)
{
    StartEngine();
    EXPECT_FALSE(Data::Get<bool>("CloseMusic"));
    EXPECT_EQ(Data::Get<std::shared_ptr<ActorList>>("Nothing"), nullptr);
    // Starts as the opposite of the default, to show that a miss resets the output to false and
    // does not leave it alone.
    bool value = true;
    EXPECT_FALSE(Data::TryGet("CloseMusic", value));
    EXPECT_FALSE(value);
    Data::Set("CloseMusic", true);
    EXPECT_TRUE(Data::TryGet("CloseMusic", value));
    EXPECT_TRUE(value);
    // A value of another type counts as a miss for TryGet, which clears the output to null. Get is
    // stricter and throws, so callers of Get must name the exact stored type.
    std::shared_ptr<ActorList> wrong = std::make_shared<ActorList>();
    EXPECT_FALSE(Data::TryGet("CloseMusic", wrong));
    EXPECT_EQ(wrong, nullptr);
    EXPECT_THROW(Data::Get<int32_t>("CloseMusic"), std::bad_any_cast);
}

TEST_F(DataTest, ValuesAreHeldByReferenceSoAnAppendReachesTheFile)
{
    StartEngine();
    auto entry = std::make_shared<Actor>();
    entry->Score = 1200;
    entry->Name = "abc";
    // The pointer returned shares the list with the store, so the append changes the stored value
    // itself. No Set takes place, hence the explicit NeedSave() to have it written.
    Data::Get<std::shared_ptr<ActorList>>("SaveActor")->push_back(entry);
    Data::NeedSave();
    Frame();
    const auto store = SavedStore();
    // The cast yields a temporary pointer, but the list lives on because the store still owns it;
    // keep the store alive as long as this reference.
    const auto& saved = *std::any_cast<std::shared_ptr<ActorList>>(*store->Find("SaveActor"));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]->Score, 1200);
    EXPECT_EQ(saved[0]->Name, "abc");
}

TEST_F(DataTest, AStoredStoreIsReadBackOnTheNextRun)
{
    // Shows how SON marks types: a list carries its type name as its last element, while an object
    // or map carries it under FullName.
    WriteSave(R"({"SaveActor":[{"Score":1200,"Name":"abc","FullName":"Actor"}, )"
              R"({"Score":800,"Name":"xyz","FullName":"Actor"}, "List<Actor>"],)"
              R"("CloseMusic":true,"FullName":"Dictionary<string,any>"})");
    StartEngine();
    EXPECT_TRUE(Data::Get<bool>("CloseMusic"));
    const ActorList rank = ActorSystem::GetRank(10);
    ASSERT_EQ(rank.size(), 2u);
    EXPECT_EQ(rank[0]->Name, "abc");
    EXPECT_EQ(rank[1]->Score, 800);
    EXPECT_FALSE(fs::exists(DataDir() / "save.son.bad"));
}

struct DamagedCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's bytes.
void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.name;
}

class DamagedSaveTest : public DataTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSaveTest, IsMovedAsideWithAWarningAndTheStoreStartsEmpty)
{
    // The broken cases log why, on purpose; each case checks its own outcome.
    AllowErrorLog("");
    const std::string text = GetParam().text;
    WriteSave(text);
    std::ofstream(DataDir() / "save.son.bad") << "an older damaged file";
    StartEngine();
    EXPECT_EQ(ReadText(DataDir() / "save.son.bad.1"), "an older damaged file");
    EXPECT_EQ(CountLogs("读档成功"), 1);
    bool warned = false;
    for (const LogLine& line : logs)
        warned |= line.severity == engine::LogSeverity::Warning &&
                  line.text.find("save.son.bad") != std::string::npos;
    EXPECT_TRUE(warned);
    EXPECT_EQ(ReadText(DataDir() / "save.son.bad"), text);
    EXPECT_FALSE(Data::Get<bool>("CloseMusic"));
    EXPECT_TRUE(ActorSystem::GetRank(10).empty());
    const auto fresh = SavedStore();
    ASSERT_TRUE(fresh) << "the fresh store replaces the file after the first frame";
    EXPECT_EQ(fresh->Size(), 1u);
}

// The cases run from broken syntax to well-formed text with wrong contents: an actor without a
// Score, true where the actor list belongs, and a list of an unknown type. One bad entry condemns
// the whole file; no part of it is loaded.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSaveTest,
    ::testing::Values(
        DamagedCase{"syntax", R"({"CloseMusic":true,)"}, DamagedCase{"empty", ""},
        DamagedCase{"notAMap", "true"}, DamagedCase{"illegalCharacter", "{\"CloseMusic\":@}"},
        DamagedCase{"missingField", R"({"SaveActor":[{"Name":"abc","FullName":"Actor"}, )"
                                    R"("List<Actor>"],"FullName":"Dictionary<string,any>"})"},
        DamagedCase{"wrongKindUnderAKnownKey",
                    R"({"SaveActor":true,"FullName":"Dictionary<string,any>"})"},
        DamagedCase{"unregisteredList",
                    R"({"SaveActor":[1, "List<Thing>"],"FullName":"Dictionary<string,any>"})"}),
    [](const auto& info) { return std::string(info.param.name); });

// A store that cannot be read is read once more without its kept game; together the two
// reads tell each fault once, and no more than the limit of them.
TEST_F(DataTest, ReadingAStoreTellsEachFaultOnceAndNoMoreThanTheLimit)
{
    ExpectErrorLog("错误的Token Type:COMMA");
    ExpectErrorLog("数字格式错误");
    ExpectErrorLog("重复的键");
    ExpectErrorLog("SavedGame.DayMax 缺少 DayMax");
    ExpectErrorLog("另有 99980 条错误没有列出");
    ExpectErrorLog("类型不符");
    const std::string M = R"("FullName":"Dictionary<string,any>"})";
    const std::string game = R"("SaveGame":{"Day":1,"FullName":"SavedGame"},)";
    const std::string wrongElement = R"("b":[1, "List<Actor>"],)";
    const std::string misfit = "类型不符: List<Actor> 需要 Actor, 得到 int 1";
    std::string commas = R"({"a":[)";
    std::vector<std::string> commaLines;
    for (size_t i = 0; i < 100000; ++i) {
        if (commaLines.size() < SonUtility::MessageLimit)
            commaLines.push_back("1:" + std::to_string(commas.size() + 1) +
                                 " 错误的Token Type:COMMA Literal:,");
        commas += ",,";
    }
    commas += R"("List<Actor>"],"SaveGame":1,)" + M;
    commaLines.push_back("另有 " + std::to_string(100000 - SonUtility::MessageLimit) +
                         " 条错误没有列出");
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> logged;
    } cases[] = {
        {"badNumberBesideTheGame", R"({"a":-,"SaveGame":1,)" + M, {"1:5 数字格式错误 Literal:-"}},
        {"duplicateKeyBesideTheGame",
         R"({true:1 true:2 "SaveGame":1,)" + M,
         {"1:8 重复的键 Literal:true"}},
        {"misfitBesideTheGame", "{" + wrongElement + R"("SaveGame":1,)" + M, {misfit}},
        {"faultsInTheGameAndBesideIt",
         "{" + game + wrongElement + M,
         {"SavedGame.DayMax 缺少 DayMax", misfit}},
        {"strayCommas", commas, commaLines},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        EXPECT_EQ(Data::FromText(c.text), nullptr);
        std::vector<std::string> errors;
        for (const LogLine& line : logs)
            if (line.severity == engine::LogSeverity::Error) errors.push_back(line.text);
        EXPECT_EQ(errors, c.logged);
    }
}

// Each start on a damaged save sets it aside as save.son.bad; those before it move one
// name on, filling a gap the player left, and past ten the oldest is dropped.
TEST_F(DataTest, EveryDamagedSaveIsKeptUpToTheNewestTen)
{
    ExpectErrorLog("Illegal token");
    const auto damaged = [](int n) { return "damaged " + std::to_string(n); };
    std::vector<std::string> expected;
    for (int n = 1; n <= Data::KeptBad + 2; ++n) {
        SCOPED_TRACE(damaged(n));
        WriteSave(damaged(n));
        logs.clear();
        StartEngine();
        StopEngine();
        expected.insert(expected.begin(), damaged(n));
        const bool dropped = expected.size() > static_cast<std::size_t>(Data::KeptBad);
        if (dropped) expected.pop_back();
        EXPECT_EQ(KeptBad(), expected);
        bool warned = false;
        for (const LogLine& line : logs)
            warned |=
                line.severity == engine::LogSeverity::Warning &&
                line.text.find("已移至 save.son.bad") != std::string::npos &&
                (line.text.find("最旧的 save.son.bad.9 已删除") != std::string::npos) == dropped;
        EXPECT_TRUE(warned);
    }
    fs::remove(SaveFile::KeptName(DataDir() / "save.son.bad", 3));
    WriteSave("damaged last");
    StartEngine();
    StopEngine();
    // The three newest move on into the gap; the older ones keep their names.
    expected.insert(expected.begin(), "damaged last");
    expected.erase(expected.begin() + 4);
    EXPECT_EQ(KeptBad(), expected);
}

TEST_F(DataTest, AnUnreadableSaveIsMovedAsideAndTheStoreStartsEmpty)
{
    // A folder where the file should be cannot be read as one, whoever runs the test.
    fs::create_directories(SavePath() / "inside");
    StartEngine();
    EXPECT_EQ(CountLogs("读档成功"), 1);
    // The folder is moved with its contents, not emptied or deleted.
    EXPECT_TRUE(fs::is_directory(DataDir() / "save.son.bad" / "inside"));
    EXPECT_TRUE(ActorSystem::GetRank(10).empty());
    EXPECT_TRUE(fs::is_regular_file(SavePath()));
    EXPECT_TRUE(SavedStore());
}

TEST_F(DataTest, ADamagedSaveThatCannotBeMovedAsideIsNotWrittenOver)
{
    ExpectErrorLog("错误的Token Type:EOF");
    WriteSave("{\"CloseMusic\":true,");
    // All names taken, the oldest must go, and a folder holding a file cannot be removed.
    for (int age = 0; age < Data::KeptBad - 1; ++age)
        std::ofstream(SaveFile::KeptName(DataDir() / "save.son.bad", age)) << "kept";
    fs::create_directories(SaveFile::KeptName(DataDir() / "save.son.bad", Data::KeptBad - 1) /
                           "inside");
    StartEngine();
    CloseNoticePanel();
    EXPECT_EQ(CountLogs("读档成功"), 1);
    Data::Set("CloseSound", true);
    Frame();
    EXPECT_EQ(flyTexts, std::vector<std::string>{"存档已损坏且无法移开，本次游戏不会保存"})
        << "told in the window, not on standard error alone";
    eng->Shutdown();
    EXPECT_EQ(SaveText(), "{\"CloseMusic\":true,");
    EXPECT_EQ(Writes(), 0);
    EXPECT_TRUE(Data::Get<bool>("CloseSound")) << "the run goes on with its store in memory";
}

TEST_F(DataTest, AFailedWriteIsLoggedAndKeepsThePreviousFile)
{
    ExpectErrorLog("存档失败");
    StartEngine();
    CloseNoticePanel();
    Data::Set("CloseSound", true);
    Frame();
    const std::string before = SaveText();
    {
        const FullDisk full(8);
        Data::Set("CloseMusic", true);
        Frame();
    }
    bool logged = false;
    for (const LogLine& line : logs)
        logged |=
            line.severity == engine::LogSeverity::Error && line.text.rfind("存档失败：", 0) == 0;
    EXPECT_TRUE(logged);
    EXPECT_EQ(SaveText(), before);
    EXPECT_EQ(Temporaries(), std::vector<std::string>{}) << "the failed write's file stays";
    Data::Set("CloseMusic", true);
    Frame();
    EXPECT_NE(SaveText(), before);
}

// The game's file never gets ahead of the board's: when the board cannot be replaced (here
// a folder stands at its name), the game written in the same frame waits for the board's
// next good write.
TEST_F(DataTest, TheGamesFileWaitsForTheBoardsWrite)
{
    ExpectErrorLog("存档失败");
    StartEngine();
    CloseNoticePanel();
    Frame();
    const fs::path game = DataDir() / "game.son";
    ASSERT_FALSE(fs::exists(game));
    fs::remove(SavePath());
    fs::create_directory(SavePath());
    Data::Set("CloseMusic", true);
    NewGame();
    GameInProgress::Keep();
    Frame();
    EXPECT_GT(CountLogsStartingWith("存档失败"), 0);
    EXPECT_FALSE(fs::exists(game)) << "the game was written beside a board that was not";
    fs::remove(SavePath());
    Data::Set("CloseSound", true);
    Frame();
    EXPECT_TRUE(fs::is_regular_file(SavePath()));
    EXPECT_TRUE(fs::exists(game)) << "the board's next write lets the game's follow";
}

// The player is told once; each change tries again, and the first good write brings back
// what the failed ones missed. A later failure is told again.
TEST_F(DataTest, AFailedWriteIsToldOnceAndTriedAgainAtTheNextChangeAndAtQuit)
{
    ExpectErrorLog("存档失败");
    StartEngine();
    CloseNoticePanel();
    flyTexts.clear();
    const std::vector<std::string> told{"存档失败，设置没有保存"};
    {
        const FullDisk full(8);
        Data::Set("CloseMusic", true);
        Frame();
        Frame(); // the notice is shown in the frame after the write
        EXPECT_EQ(flyTexts, told);
        const int failures = CountLogsStartingWith("存档失败：");
        Frame();
        EXPECT_EQ(CountLogsStartingWith("存档失败："), failures) << "no change, no retry";
        Data::Set("CloseSound", true);
        Frame();
        Frame();
        EXPECT_EQ(CountLogsStartingWith("存档失败："), failures + 1);
        EXPECT_EQ(flyTexts, told);
    }
    Data::Set("Other", true);
    Frame();
    const auto store = SavedStore();
    ASSERT_TRUE(store);
    EXPECT_TRUE(std::any_cast<bool>(*store->Find("CloseMusic")));
    EXPECT_TRUE(std::any_cast<bool>(*store->Find("CloseSound")));
    {
        const FullDisk full(8);
        Data::Set("CloseMusic", false);
        Frame();
        Frame();
        EXPECT_EQ(flyTexts, std::vector<std::string>(2, "存档失败，设置没有保存"));
    }
    eng->Shutdown();
    EXPECT_FALSE(std::any_cast<bool>(*SavedStore()->Find("CloseMusic"))) << "the quit writes";
}

// The notice says what the failed write left unsaved, and a failure that leaves more
// unsaved than was told (a score at game over, with the disk still full) is told again.
TEST_F(DataTest, AFailedWriteNamesWhatWasNotSavedAndANewScoreIsToldAgain)
{
    ExpectErrorLog("存档失败");
    StartEngine();
    CloseNoticePanel();
    const auto score = [](int32_t points) {
        auto actor = std::make_shared<Actor>();
        actor->Score = points;
        actor->Name = "abc";
        ActorSystem::Save(actor);
    };
    struct Step {
        const char* change;
        std::function<void()> make;
        std::vector<std::string> told; // the notices of this step
    };
    const Step steps[] = {
        {"a switch", [] { Data::Set("CloseMusic", true); }, {"存档失败，设置没有保存"}},
        {"the other switch", [] { Data::Set("CloseSound", true); }, {}},
        {"a score at game over", [&] { score(900); }, {"存档失败，成绩和设置没有保存"}},
        {"another score", [&] { score(800); }, {"存档失败，成绩和设置没有保存"}},
        {"the game in progress",
         [] { Data::Remove(GameInProgress::Key); },
         {"存档失败，成绩、设置和游戏进度没有保存"}},
        {"a switch again", [] { Data::Remove("CloseMusic"); }, {}},
    };
    const FullDisk full(8);
    for (const Step& step : steps) {
        flyTexts.clear();
        step.make();
        Frame();
        Frame();
        EXPECT_EQ(flyTexts, step.told) << step.change;
    }
}

TEST_F(DataTest, AScoreAloneIsNamedAsAScore)
{
    ExpectErrorLog("存档失败");
    StartEngine();
    CloseNoticePanel();
    Frame();
    flyTexts.clear();
    const FullDisk full(8);
    auto actor = std::make_shared<Actor>();
    actor->Score = 100;
    ActorSystem::Save(actor);
    Frame();
    Frame();
    EXPECT_EQ(flyTexts, std::vector<std::string>{"存档失败，成绩没有保存"});
}

TEST_F(DataTest, TheSaveIsOneLineOfSonWithoutATemporaryLeftBehind)
{
    StartEngine();
    Data::Set("CloseMusic", true);
    Frame();
    const std::string text = SaveText();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.rfind("\"FullName\":\"Dictionary<string,any>\"}"), std::string::npos);
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
}

// Whatever sits at a name a naive store would write through: a symlink must not send the
// save into another file, nor a FIFO stall it, nor a folder stop it.
TEST_F(DataTest, NothingPlantedBesideTheSaveRedirectsStallsOrBlocksIt)
{
    // `plant` puts the obstacle at `at`; `victim` is a file outside the data folder that has to
    // come through unchanged.
    struct Case {
        const char* name;
        void (*plant)(const fs::path& at, const fs::path& victim);
    };
    const Case cases[] = {
        {"symlink to another file",
         [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }},
        {"symlink to a missing file",
         [](const fs::path& at, const fs::path& victim) {
             // The target does not exist. A write that followed the link would create "made"
             // beside the data folder, and the end of the loop checks for that.
             fs::create_symlink(victim.parent_path() / "made", at);
         }},
        {"folder", [](const fs::path& at, const fs::path&) { fs::create_directories(at / "x"); }},
        {"FIFO", [](const fs::path& at, const fs::path&) { ::mkfifo(at.c_str(), 0644); }},
    };
    const fs::path victim = DataDir().parent_path() / "victim.txt";
    for (const Case& c : cases) {
        // The engine of the previous case has to be stopped before its data folder is removed, as
        // it could still write there.
        StopEngine();
        logs.clear();
        fs::remove_all(DataDir());
        // Lies beside the data folder, so removing that folder does not clear it for the next
        // case.
        fs::remove(DataDir().parent_path() / "made");
        fs::create_directories(DataDir());
        std::ofstream(victim) << "not the game's";
        // The name every write went through before names were made fresh.
        c.plant(DataDir() / "save.son.tmp", victim);
        StartEngine();
        Data::Set("CloseMusic", true);
        Frame();
        StopEngine();
        for (const LogLine& line : logs)
            EXPECT_EQ(line.text.find("存档失败"), std::string::npos) << c.name << ": " << line.text;
        struct stat info {};
        // lstat looks at the name itself; stat would follow a symlink and report its target as a
        // plain file.
        EXPECT_EQ(::lstat(SavePath().c_str(), &info), 0) << c.name;
        EXPECT_TRUE(S_ISREG(info.st_mode)) << c.name << ": save.son is not a plain file";
        const auto store = SavedStore();
        ASSERT_TRUE(store) << c.name;
        EXPECT_NE(store->Find("CloseMusic"), nullptr) << c.name;
        std::ifstream in(victim);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), "not the game's") << c.name;
        EXPECT_FALSE(fs::exists(DataDir().parent_path() / "made")) << c.name;
    }
}

TEST_F(DataTest, TemporariesOfAKilledRunAreRemovedAtTheStartAndNothingBeyondThem)
{
    const fs::path kept = DataDir().parent_path() / "kept.txt";
    std::ofstream(kept) << "kept";
    std::ofstream(DataDir() / (std::string("save.son") + SaveFile::TempMark + "41.7")) << "{";
    // The link has to go as well, but only the link: the file it points to must survive the
    // cleaning.
    fs::create_symlink(kept, DataDir() / (std::string("save.son") + SaveFile::TempMark + "41.8"));
    // Looks like a temporary but belongs to another file, so the cleaning has to pass it by.
    std::ofstream(DataDir() / "window.txt.tmp.1") << "kept";
    StartEngine();
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_TRUE(fs::exists(DataDir() / "window.txt.tmp.1"));
}

// The browser writes its data folder through to IndexedDB when told; it must be told
// after each write and setting aside, when the folder holds whole files and no temporary.
TEST_F(DataTest, EveryWriteAndSetAsideTellsThePlatformOnceTheFolderIsWhole)
{
    ExpectErrorLog("Illegal token");
    WriteSave("not a save");
    // Shared with the hook: the engine outlives this body (the fixture stops it, and its
    // last save at quit tells the hook too).
    const auto notes = std::make_shared<std::vector<std::string>>();
    auto& seen = *notes;
    const auto record = [this, notes] {
        const bool temp = !Temporaries().empty();
        notes->push_back(temp ? "temporary left" : fs::exists(SavePath()) ? SaveText() : "none");
    };
    eng = std::make_unique<engine::Engine>(engine::EngineOptions{
        DataDir(), {ResourceDir(), FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES}, 1});
    eng->SetDataWritten(record);
    engine::LoadScene(*eng, "Scenes/Main");
    ASSERT_EQ(seen, std::vector<std::string>{"none"}) << "the damaged file was set aside";
    Frame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], SaveText());
    Data::Set("CloseMusic", true);
    Frame();
    Frame();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[2].find("CloseMusic"), std::string::npos) << seen[2];
}

// A browser stores the folder after the file is written and answers later: only its
// answer says whether the write lasted. A failure is told once and logged at each answer;
// a good answer ends it, and the next failure is told again.
TEST_F(DataTest, WhereThePlatformStoresLaterItsAnswerIsWhatTheStoreReports)
{
    ExpectErrorLog("存档失败");
    StartEngine();
    CloseNoticePanel();
    const auto flushes = std::make_shared<int>(0);
    eng->SetDataWritten([flushes] { ++*flushes; });
    flyTexts.clear();
    const int good = Writes();
    Data::Set("CloseMusic", true);
    EXPECT_EQ(Data::State(), Data::SaveState::Saving) << "changed, written at the frame's end";
    Frame();
    EXPECT_EQ(*flushes, 1);
    EXPECT_EQ(Writes(), good) << "the file is written, nothing is stored yet";
    EXPECT_EQ(Data::State(), Data::SaveState::Saving);

    struct Answer {
        const char* change; // a switch changed and written before the answer, or none
        const char* failure;
        Data::SaveState state;
        int failures; // 存档失败 lines so far
        std::vector<std::string> notices;
    };
    const std::string music = Data::FailedNotice({"CloseMusic"});
    const Answer answers[] = {
        {nullptr, "QuotaExceededError: full", Data::SaveState::Failed, 1, {music}},
        // A retry of the same write: logged, not told again.
        {nullptr, "QuotaExceededError: full", Data::SaveState::Failed, 2, {music}},
        {nullptr, "", Data::SaveState::Saved, 2, {music}},
        // After a good answer, a new failure is told again, naming what it left unsaved.
        {"CloseSound",
         "InvalidStateError: closed",
         Data::SaveState::Failed,
         3,
         {music, Data::FailedNotice({"CloseSound"})}},
    };
    for (const Answer& a : answers) {
        if (a.change) {
            Data::Set(a.change, true);
            Frame();
            EXPECT_EQ(Data::State(), Data::SaveState::Saving) << a.change;
        }
        eng->DataStored(a.failure);
        Frame();
        EXPECT_EQ(Data::State(), a.state) << a.failure;
        EXPECT_EQ(CountLogsStartingWith("存档失败："), a.failures) << a.failure;
        EXPECT_EQ(flyTexts, a.notices) << a.failure;
    }
    EXPECT_EQ(Writes(), good + 1) << "存档成功 once, for the good answer";
    EXPECT_EQ(CountLogs(std::string("存档失败：") + "QuotaExceededError: full"), 2);
}

// The store's text reaches the file in pieces as it is made; whatever stops it part way
// leaves the old file whole and no temporary behind.
TEST_F(DataTest, ATextWrittenInPiecesReplacesTheFileWholeOrNotAtAll)
{
    WriteSave("old");
    // Replace returns an empty string on success and otherwise the reason for the failure, so
    // comparing with "" checks that it worked.
    EXPECT_EQ(SaveFile::Replace(SavePath(),
                                [](SaveSink& sink) {
                                    for (std::string_view piece : {"{", "\"a\":1,", "}"})
                                        sink.Put(piece);
                                }),
              "");
    EXPECT_EQ(SaveText(), "{\"a\":1,}");

    WriteSave("old");
    // An exception from the writer passes through Replace to the caller; the old file and the
    // removal of the temporary must hold in that case too.
    EXPECT_THROW(SaveFile::Replace(SavePath(),
                                   [](SaveSink& sink) {
                                       sink.Put("{");
                                       throw std::runtime_error("a value with no text");
                                   }),
                 std::runtime_error);
    EXPECT_EQ(SaveText(), "old");
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});

    // Fills the limit exactly, so the single byte put next is the one that goes over. The reason
    // then has to name the full size, MaxBytes + 1.
    const std::string most(static_cast<size_t>(SaveFile::MaxBytes), ' ');
    const std::string reason = SaveFile::Replace(SavePath(), [&most](SaveSink& sink) {
        sink.Put(most);
        sink.Put("}");
    });
    EXPECT_NE(reason.find("超过上限"), std::string::npos) << reason;
    EXPECT_NE(reason.find(std::to_string(SaveFile::MaxBytes + 1)), std::string::npos) << reason;
    EXPECT_EQ(SaveText(), "old");
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
}

// Copy tools, sync tools and a restored backup write over the save where it is, cutting it
// short first. A start that reads it meanwhile loads one version whole, or sets the file
// aside; a file cut short under the reader must not end the game.
TEST_F(DataTest, ASaveRewrittenInPlaceWhileAStartReadsItLoadsWholeOrIsSetAside)
{
    // A start reading a file cut anywhere logs whatever the cut breaks; the test counts.
    AllowErrorLog("");
    // Two versions of a long leaderboard, of different lengths, which the entries tell apart.
    const std::array<size_t, 2> entries = {60000, 60001};
    std::array<std::string, 2> versions;
    for (size_t v = 0; v < versions.size(); ++v) {
        auto board = std::make_shared<ActorList>();
        for (size_t i = 0; i < entries[v]; ++i) {
            auto actor = std::make_shared<Actor>();
            actor->Score = static_cast<int32_t>(i);
            actor->Name = "玩家" + std::to_string(i);
            board->push_back(actor);
        }
        auto map = std::make_shared<SaveMap>();
        map->Set("SaveActor", board);
        versions[v] = SonUtility::ToSon(map);
    }
    WriteSave(versions[0]);
    // Joined however the test ends.
    std::jthread writer([&](const std::stop_token& stop) {
        for (size_t n = 1; !stop.stop_requested(); ++n) {
            const std::string& text = versions[n % 2];
            const int fd =
                ::open(SavePath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0) continue;
            // In pieces, as a copy tool writes.
            constexpr size_t Piece = 64 * 1024;
            for (size_t at = 0; at < text.size(); at += Piece)
                if (::write(fd, text.data() + at, std::min(Piece, text.size() - at)) < 0) break;
            ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    for (int start = 0; start < 16; ++start) {
        SCOPED_TRACE(start);
        logs.clear();
        StartEngine();
        const auto board = Data::Get<std::shared_ptr<ActorList>>("SaveActor");
        const size_t size = board ? board->size() : 0;
        if (size == 0) {
            // A fresh store: the file was set aside (a start between the cut and the first
            // piece reads it empty), or was not there (set aside by the start before).
            int errors = 0;
            for (const LogLine& line : logs)
                errors += line.severity == engine::LogSeverity::Error;
            EXPECT_TRUE(CountLogsStartingWith("存档无法使用") == 1 || errors == 0);
        } else {
            ASSERT_TRUE(size == entries[0] || size == entries[1]) << size;
            for (size_t i = 0; i < size; i += 997)
                ASSERT_EQ(board->at(i)->Name, "玩家" + std::to_string(i));
            EXPECT_EQ(board->back()->Score, static_cast<int32_t>(size - 1));
        }
        StopEngine();
    }
    writer.request_stop();
    writer.join();
    // Once it holds still, the last version is read whole.
    WriteSave(versions[1]);
    StartEngine();
    const auto board = Data::Get<std::shared_ptr<ActorList>>("SaveActor");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->size(), entries[1]);
}

TEST_F(DataTest, TheSaveFileNeitherWritesNorReadsAFileAboveTheLimit)
{
    const std::string large(static_cast<size_t>(SaveFile::MaxBytes) + 1, ' ');
    EXPECT_NE(SaveFile::Replace(SavePath(), large).find("超过上限"), std::string::npos);
    EXPECT_FALSE(fs::exists(SavePath()));
    // Without its first byte the text is exactly MaxBytes long, which is still accepted: the limit
    // itself is allowed.
    EXPECT_EQ(SaveFile::Replace(SavePath(), std::string_view(large).substr(1)), "");
    std::string text = "untouched";
    EXPECT_EQ(SaveFile::Read(SavePath(), text), "");
    EXPECT_EQ(text.size(), SaveFile::MaxBytes);
    // Appends past Replace, which would refuse to make a file of this size.
    std::ofstream(SavePath(), std::ios::app) << ' ';
    text = "untouched";
    EXPECT_NE(SaveFile::Read(SavePath(), text).find("超过上限"), std::string::npos);
    // A failed Read leaves the caller's text as it was, not cleared or partly filled.
    EXPECT_EQ(text, "untouched");
}

} // namespace
