// Latency of one save-store write: the end-of-frame write of a dirty store holding a
// leaderboard of the given size, written whole and replaced atomically (with its syncs),
// and the Son text alone, to tell the serialisation from the disk.

#include "System/ActorSystem/ActorList.h"
#include "System/Data.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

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
        object.AddComponent<Data>();
        eng->GetWorld().Awaken(object);
        Data::Set("SaveActor", Board(entries));
        Data::Set("CloseMusic", true);
        eng->Step(1.0 / 60);
    }
    ~Store()
    {
        eng.reset();
        engine::SetLogSink({});
        fs::remove_all(dir);
    }

    void DirtyFrame()
    {
        Data::NeedSave();
        eng->Step(1.0 / 60);
    }

private:
    fs::path dir;
    std::unique_ptr<engine::Engine> eng;
};

void BM_DirtyFrameWrite(benchmark::State& state)
{
    Store store(state.range(0));
    for (auto _ : state)
        store.DirtyFrame();
    state.SetLabel(std::to_string(state.range(0)) + " entries");
}
BENCHMARK(BM_DirtyFrameWrite)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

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

} // namespace

BENCHMARK_MAIN();
