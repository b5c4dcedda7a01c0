// Latency of one save-store write: the end-of-frame write of a dirty store holding a
// leaderboard of the given size, written whole and replaced atomically (with its syncs),
// and the Son text alone, to tell the serialisation from the disk. DirtyFrameLatency times
// every write on its own and reports the median and the 99th percentile in microseconds.
// TradeFrame is what a trade costs the store: the game in progress put in it again, on a
// board of 1,000 and of 1,000,000 entries; its frame must cost the same on both.

#include "System/ActorSystem/ActorList.h"
#include "System/ActorSystem/ActorSystem.h"
#include "System/Data.h"
#include "System/Eventer.h"
#include "System/GameInProgress/GameInProgress.h"
#include "System/GameInProgress/SavedGame.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::shared_ptr<ActorList> Board(int64_t entries)
{
    auto actors = std::make_shared<ActorList>();
    for (int64_t i = 0; i < entries; ++i) {
        auto actor = std::make_shared<Actor>();
        actor->Score = static_cast<int32_t>(i * 137 - 5000);
        actor->Name = "玩家" + std::to_string(i);
        actors->push_back(std::move(actor));
    }
    return actors;
}

// A save file holding only a leaderboard of `entries`, scores in random order.
void WriteSave(const fs::path& file, int64_t entries)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> score(-100000, 5000000);
    std::string text = "{\"SaveActor\":[";
    for (int64_t i = 0; i < entries; ++i)
        text += "{\"Score\":" + std::to_string(score(random)) + ",\"Name\":\"玩家" +
                std::to_string(i) + "\",\"FullName\":\"Actor\"}, ";
    text += "\"List<Actor>\"],\"FullName\":\"Dictionary<string,any>\"}";
    std::ofstream(file, std::ios::binary) << text;
}

// A store on its own temporary folder, with the board under "SaveActor".
class Store {
public:
    explicit Store(int64_t entries)
        : dir(fs::temp_directory_path() / ("fortydays-bench-save-" + std::to_string(::getpid())))
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::SetLogSink([](engine::LogSeverity, std::string_view) {});
        eng = std::make_unique<engine::Engine>(engine::EngineOptions{dir, {}, 1});
        engine::GameObject& object = eng->GetWorld().CreateObject("Save");
        object.AddComponent<Eventer>();
        object.AddComponent<Data>();
        eng->GetWorld().Awaken(object);
        Data::Set("SaveActor", Board(entries));
        Data::Set("CloseMusic", true);
        eng->Step(engine::Time::FrameSeconds);
    }
    ~Store()
    {
        eng.reset();
        engine::SetLogSink({});
        fs::remove_all(dir);
    }

    // A dirty frame and its writes, which the store's writer makes away from the frame,
    // finished: from the change to the files replaced with their syncs.
    void DirtyFrame()
    {
        Data::NeedSave();
        eng->Step(engine::Time::FrameSeconds);
        Data::Settle();
    }

    void Step() { eng->Step(engine::Time::FrameSeconds); }

private:
    fs::path dir;
    std::unique_ptr<engine::Engine> eng;
};

// The value at fraction `q` of a sorted, non-empty run of timings.
double Quantile(const std::vector<double>& sorted, double q)
{
    return sorted[std::min(sorted.size() - 1,
                           static_cast<size_t>(q * static_cast<double>(sorted.size())))];
}

void BM_DirtyFrameWrite(benchmark::State& state)
{
    Store store(state.range(0));
    for (auto _ : state)
        store.DirtyFrame();
    state.SetLabel(std::to_string(state.range(0)) + " entries");
}
BENCHMARK(BM_DirtyFrameWrite)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The mean hides the slow writes a sync sometimes makes; the tail is what a player could
// notice as a late frame.
void BM_DirtyFrameLatency(benchmark::State& state)
{
    Store store(state.range(0));
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        store.DirtyFrame();
        const auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = Quantile(micros, 0.5);
    state.counters["p99_us"] = Quantile(micros, 0.99);
    state.counters["max_us"] = micros.back();
    state.SetLabel(std::to_string(state.range(0)) + " entries");
}
BENCHMARK(BM_DirtyFrameLatency)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// A game as a mid-game trade leaves it: eight goods, prices seen, a journal of a few dozen
// days, and the generator's state (about 7 KB of text, as the game writes it).
std::shared_ptr<SavedGame> MidGame(int32_t day)
{
    auto game = std::make_shared<SavedGame>();
    game->Day = day;
    game->DayMax = 40;
    game->HP = 100;
    game->Reputation = 100;
    game->Money = 123456;
    game->Debt = 5500;
    game->MoneyRate = 2;
    game->DebtRate = 10;
    game->ScoreMult = 1;
    for (int32_t id = 1; id <= 8; ++id) {
        game->Goods->push_back(std::make_shared<SavedGood>(
            SavedGood{id, id * 137, id * 120, id % 3 * 10, true, id * 1200}));
        game->Seen->push_back(
            std::make_shared<SavedPriceRange>(SavedPriceRange{id, id * 100, id * 170}));
    }
    for (int32_t d = 1; d <= 30; ++d)
        game->Journal->push_back(std::make_shared<SavedJournalEntry>(
            SavedJournalEntry{d, "事件", "<color=red>来路不明的名表</color>大降价，快来选购吧。"}));
    std::mt19937 words(5);
    for (int i = 0; i < 624; ++i)
        game->Rand += std::to_string(words()) + " ";
    game->Rand += "5";
    game->EngineRand = "1ad8ac117dd4eaf0 25d0b756841f0cb0";
    return game;
}

// Times `change` and the store's end-of-frame step, one frame an iteration, on a board of
// state.range(0) entries. The files are written away from the frame and the next change
// comes seconds later, so each iteration waits for the writes outside the timing; the
// write's figure runs from the frame's start to the last sync.
template <typename Change> void TimeFrames(benchmark::State& state, Change change)
{
    Store store(state.range(0));
    std::vector<double> micros, writes;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    writes.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        change();
        store.Step();
        const auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        state.PauseTiming();
        Data::Settle();
        writes.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
        state.ResumeTiming();
    }
    std::sort(micros.begin(), micros.end());
    std::sort(writes.begin(), writes.end());
    state.counters["median_us"] = Quantile(micros, 0.5);
    state.counters["p99_us"] = Quantile(micros, 0.99);
    state.counters["max_us"] = micros.back();
    state.counters["write_median_us"] = Quantile(writes, 0.5);
    state.SetLabel(std::to_string(state.range(0)) + " entries");
}

// The frame of a trade: the game kept again, its own small file written.
void BM_TradeFrame(benchmark::State& state)
{
    int32_t day = 1;
    TimeFrames(state, [&] { Data::Set(GameInProgress::Key, MidGame(day++ % 40 + 1)); });
}
BENCHMARK(BM_TradeFrame)->Arg(1000)->Arg(1000000)->Iterations(200)->Unit(benchmark::kMicrosecond);

// The frame of a change to the board's file (a setting here; a score the same): the
// board's text made in the frame, its file replaced by the store's writer.
void BM_BoardChangeFrame(benchmark::State& state)
{
    bool music = false;
    TimeFrames(state, [&] { Data::Set("CloseMusic", music = !music); });
}
BENCHMARK(BM_BoardChangeFrame)
    ->Arg(1000)
    ->Arg(1000000)
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

void BM_SonTextOnly(benchmark::State& state)
{
    auto map = std::make_shared<SaveMap>();
    map->Set("SaveActor", Board(state.range(0)));
    map->Set("CloseMusic", true);
    for (auto _ : state)
        benchmark::DoNotOptimize(SonUtility::ToSon(map));
    state.SetLabel(std::to_string(state.range(0)) + " entries");
}
BENCHMARK(BM_SonTextOnly)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A started leaderboard over a board of `entries` with scores in random order, loaded
// from a save file as the game loads it at start (so its entries lie as the game's do).
class Leaderboard {
public:
    explicit Leaderboard(int64_t entries)
        : dir(fs::temp_directory_path() / ("fortydays-bench-rank-" + std::to_string(::getpid())))
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteSave(dir / "save.son", entries);
        engine::SetLogSink([](engine::LogSeverity, std::string_view) {});
        eng = std::make_unique<engine::Engine>(engine::EngineOptions{dir, {}, 1});
        engine::GameObject& object = eng->GetWorld().CreateObject("Systems");
        object.AddComponent<Data>();
        object.AddComponent<ActorSystem>();
        eng->GetWorld().Awaken(object);
        eng->Step(engine::Time::FrameSeconds);
        board = Data::Get<std::shared_ptr<ActorList>>("SaveActor");
        if (!board || static_cast<int64_t>(board->size()) != entries)
            throw std::runtime_error("the leaderboard's save did not load");
    }
    ~Leaderboard()
    {
        eng.reset();
        engine::SetLogSink({});
        fs::remove_all(dir);
    }

    std::shared_ptr<ActorList> board;

private:
    fs::path dir;
    std::unique_ptr<engine::Engine> eng;
};

// What the leaderboard screen asks for, on a long board.
void BM_RankTopTen(benchmark::State& state)
{
    Leaderboard leaderboard(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ActorSystem::GetRank(10));
    state.SetLabel(std::to_string(state.range(0)) + " entries");
}
BENCHMARK(BM_RankTopTen)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The peer: the same ten by stable-sorting a copy of the whole board.
void BM_RankBySortingACopy(benchmark::State& state)
{
    Leaderboard leaderboard(state.range(0));
    for (auto _ : state) {
        ActorList sorted = *leaderboard.board;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a->Score > b->Score; });
        sorted.resize(std::min<size_t>(10, sorted.size()));
        benchmark::DoNotOptimize(sorted);
    }
    state.SetLabel(std::to_string(state.range(0)) + " entries");
}
BENCHMARK(BM_RankBySortingACopy)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
