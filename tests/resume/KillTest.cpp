// The real game, headless, killed with SIGKILL at random moments of a whole game: after
// every kill both files of the store read back whole (the leaderboard and the switch it
// started with are there), and the next run either continues a game showing exactly what
// the game showed at one of its steps, or offers none. A finished game's score and its
// removal from the game's file are two writes, the board's first: a kill between them
// leaves a game behind the board's count of scored games, which the next run must not
// offer; the store never holds a score with its game still to continue, nor neither
// while the game is on the game-over screen.

#include "GameRun.h"

#include "Model/Game.h"
#include "Son/SonScript/SonUtility.h"
#include "System/Data.h"
#include "System/GameInProgress/GameInProgress.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int Trials = 240;
constexpr int Workers = 4;

// A day brings three reports at most.
const std::string ReadReports = "click-if-open PanelConfirm/OKButton\n"
                                "click-if-open PanelConfirm/OKButton\n"
                                "click-if-open PanelConfirm/OKButton\n";

// Buys the most of the market's first good on two days of three and sells the first
// cargo row on the third; a refusal is read and the day goes on, whatever the prices.
// Day 30 jumps to the last day through the test panel, and the game ends.
std::vector<std::string> PlayLines()
{
    std::vector<std::string> lines{"frames 2", "click PanelTitle/NewGameButton",
                                   "click PanelStory/NewButton", "frames 1", ReadReports};
    for (int day = 2; day <= 30; ++day) {
        const std::string row = day % 3 == 0 ? "CargoContent/#0" : "MarketContent/#0";
        for (const std::string& line :
             {"click PanelMain/" + row, ReadReports,
              // A purchase opens at a part of the most; this game trades the most.
              std::string("click-if-open PanelTrade/MaxLabel"),
              std::string("click-if-open PanelTrade/OKButton"),
              "click PanelMain/Station" + std::to_string((day - 1) % 8 + 1), ReadReports})
            lines.push_back(line);
    }
    for (const char* line :
         {"key lctrl+t", "frames 1", "click PanelTest/Content/#3", "click PanelTest/CloseButton",
          "click PanelMain/Station7", "frames 1", "type PanelOver/Name_Input 小明",
          "click PanelOver/OKButton", "frames 2", "quit"})
        lines.push_back(line);
    return lines;
}

// Reads the game's standard output until it has told `count` finished writes, or ends.
void WaitForSaves(int output, int count)
{
    std::string pending;
    char buffer[4096];
    for (int seen = 0; seen < count;) {
        const ssize_t got = ::read(output, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        pending.append(buffer, static_cast<size_t>(got));
        for (size_t end; seen < count && (end = pending.find('\n')) != std::string::npos;) {
            seen += std::string_view(pending).substr(0, end) == SavedLine;
            pending.erase(0, end + 1);
        }
    }
}

std::string Script(bool dumpEveryStep)
{
    std::string script;
    for (const std::string& lines : PlayLines()) {
        std::istringstream in(lines);
        for (std::string text; std::getline(in, text);) {
            if (dumpEveryStep && text == "quit") script += "dump\n";
            script += text + "\n";
            if (dumpEveryStep) script += "dump\n";
        }
    }
    return script;
}

// What the game shows at each of its steps, one entry per dump.
std::set<std::string> StepScreens(const std::string& output)
{
    std::set<std::string> screens;
    std::string dump;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("StaticLayer", 0) == 0 && !dump.empty()) {
            screens.insert(ScreenTexts(dump));
            dump.clear();
        }
        dump += line + "\n";
    }
    if (!dump.empty()) screens.insert(ScreenTexts(dump));
    return screens;
}

void WriteStartingStore(const fs::path& dir)
{
    auto actors = std::make_shared<ActorList>();
    auto actor = std::make_shared<Actor>();
    actor->Name = "老王";
    actor->Score = 4321;
    actors->push_back(actor);
    auto map = std::make_shared<SaveMap>();
    map->Set("SaveActor", actors);
    map->Set("CloseMusic", true);
    std::ofstream(dir / "save.son", std::ios::binary) << SonUtility::ToSon(map);
}

struct Figures {
    std::atomic<int> noneBeforeFirstSave = 0;
    std::atomic<int> noneAfterScore = 0;
    std::atomic<int> scoredGameLeft = 0;
    std::atomic<int> continuedOnMain = 0;
    std::atomic<int> continuedOnGameOver = 0;
    std::mutex mutex;
    std::vector<std::string> failures;

    void Fail(std::string what)
    {
        std::lock_guard lock(mutex);
        failures.push_back(std::move(what));
    }
};

bool Named(const ActorList& actors, const std::string& name)
{
    for (const auto& actor : actors)
        if (actor->Name == name) return true;
    return false;
}

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int32_t ScoredGames(const SaveMap& map)
{
    const std::any* value = map.Find(Data::ScoredKey);
    return value ? std::any_cast<int32_t>(*value) : 0;
}

// Reads what one kill left and plays the next run on it.
void Check(const fs::path& dir, const std::set<std::string>& steps, Figures& figures,
           const std::string& trial)
{
    const std::string text = ReadText(dir / "save.son");
    const auto map = SonUtility::FromSon<std::shared_ptr<SaveMap>>(text);
    if (!map) return figures.Fail(trial + ": the store does not read back: " + text);
    std::shared_ptr<ActorList> actors;
    if (!map->Find("SaveActor") || !map->Find("CloseMusic") ||
        !(actors = std::any_cast<std::shared_ptr<ActorList>>(*map->Find("SaveActor"))) ||
        !Named(*actors, "老王"))
        return figures.Fail(trial + ": the store lost what it started with: " + text);
    if (fs::exists(dir / "save.son.bad")) return figures.Fail(trial + ": the store was set aside");
    if (fs::exists(dir / "game.son.bad")) return figures.Fail(trial + ": the game was set aside");
    if (map->Find(GameInProgress::Key)) return figures.Fail(trial + ": the board holds the game");
    std::shared_ptr<SaveMap> gameFile;
    if (fs::exists(dir / "game.son")) {
        const std::string gameText = ReadText(dir / "game.son");
        gameFile = SonUtility::FromSon<std::shared_ptr<SaveMap>>(gameText);
        if (!gameFile)
            return figures.Fail(trial + ": the game's file does not read back: " + gameText);
    }
    const std::any* kept = gameFile ? gameFile->Find(GameInProgress::Key) : nullptr;
    const bool scored = Named(*actors, "小明");
    if (scored != (ScoredGames(*map) == 1))
        return figures.Fail(trial + ": the board's count of scored games is wrong: " + text);
    const bool behind = kept && ScoredGames(*gameFile) < ScoredGames(*map);
    if (behind) ++figures.scoredGameLeft;
    if (!kept || behind) {
        const GameRun run =
            RunGame(dir, 9, "frames 2\nexpect-inactive PanelTitle/ContinueButton\nquit\n");
        if (run.status != 0) return figures.Fail(trial + ": a game is offered: " + run.errors);
        ++(scored ? figures.noneAfterScore : figures.noneBeforeFirstSave);
        return;
    }
    const auto game = std::any_cast<std::shared_ptr<Model::Game>>(*kept);
    if (scored) return figures.Fail(trial + ": the score is stored and the game still kept");
    const GameRun run =
        RunGame(dir, 9, "frames 2\nclick PanelTitle/ContinueButton\nwait 1\ndump\nquit\n");
    if (run.status != 0) return figures.Fail(trial + ": continuing fails: " + run.errors);
    const std::string screen = ScreenTexts(run.output);
    if (!steps.contains(screen))
        return figures.Fail(trial + ": the continued game shows what no step showed:\n" + screen);
    ++(game->Over ? figures.continuedOnGameOver : figures.continuedOnMain);
}

TEST(KillTest, EveryKilledGameContinuesAtOneOfItsStepsOrIsNotOffered)
{
    // The game never killed, dumped at every step, and how long it takes.
    const fs::path reference = FreshDataDir("kill-reference");
    WriteStartingStore(reference);
    const GameRun whole = RunGame(reference, 1, Script(true));
    ASSERT_EQ(whole.status, 0) << whole.errors;
    const std::set<std::string> steps = StepScreens(whole.output);
    ASSERT_GT(steps.size(), 20u);

    ASSERT_GT(whole.saves, 20);

    Figures figures;
    const fs::path script = FreshDataDir("kill-script") / "play.script";
    std::ofstream(script, std::ios::binary) << Script(false);
    std::vector<std::thread> workers;
    for (int w = 0; w < Workers; ++w)
        workers.emplace_back([&, w] {
            std::mt19937 rand(static_cast<uint32_t>(w + 1));
            // The moment is a place in the game, not a time: just after the n-th write the
            // store finished (0: at once), while the game plays on into the next step.
            std::uniform_int_distribution<int> moment(0, whole.saves);
            for (int t = w; t < Trials; t += Workers) {
                const fs::path dir = FreshDataDir("kill-" + std::to_string(t));
                WriteStartingStore(dir);
                int output[2];
                if (::pipe2(output, O_CLOEXEC) != 0) {
                    figures.Fail("trial " + std::to_string(t) + ": no pipe");
                    continue;
                }
                const int pid = StartGame(dir, 1, script, output[1]);
                ::close(output[1]);
                if (pid < 0) {
                    ::close(output[0]);
                    figures.Fail("trial " + std::to_string(t) + ": cannot start the game");
                    continue;
                }
                WaitForSaves(output[0], moment(rand));
                ::kill(pid, SIGKILL);
                ::close(output[0]);
                int status = 0;
                ::waitpid(pid, &status, 0);
                Check(dir, steps, figures, "trial " + std::to_string(t));
                fs::remove_all(dir);
            }
        });
    for (std::thread& worker : workers)
        worker.join();

    std::cout << "kill test: " << Trials << " kills over a game of " << whole.saves
              << " writes: " << figures.noneBeforeFirstSave << " before the first save, "
              << figures.continuedOnMain << " continued on the main screen, "
              << figures.continuedOnGameOver << " continued on the game-over screen, "
              << figures.noneAfterScore << " after the score (" << figures.scoredGameLeft
              << " of them with the scored game still in its file), " << figures.failures.size()
              << " failed\n";
    for (const std::string& failure : figures.failures)
        ADD_FAILURE() << failure;
    EXPECT_GT(figures.continuedOnMain, 0);
}

} // namespace
