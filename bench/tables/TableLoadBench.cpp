// Time to load the configuration tables (global, popups, goods) from the table files the
// build generated under <build>/resources/Tables, the way the game does at start.
//
//   build/default/bench/tables/bench_tables
//
// FromFiles is the whole start-up cost: each file found through the resource roots, read
// and decoded into cfg::Tables. FromMemory decodes bytes read beforehand, to tell the
// decoding from the file system. The counter bytes is the three files' total size.

#include "Gen/Tables.h"
#include "Util/Loader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const Files[] = {"common_tbglobal", "common_tbpopup", "item_tbitem"};

// An engine whose resources are this build's generated folder, then the source folder,
// as a build-tree run of the game has them.
class Setup {
public:
    Setup()
        : dir(fs::temp_directory_path() / ("fortydays-bench-tables-" + std::to_string(::getpid())))
    {
        fs::create_directories(dir);
        engine::SetLogSink([](engine::LogSeverity, std::string_view) {});
        eng = std::make_unique<engine::Engine>(engine::EngineOptions{
            dir, {FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES}, 1});
    }
    ~Setup()
    {
        eng.reset();
        engine::SetLogSink({});
        fs::remove_all(dir);
    }

private:
    fs::path dir;
    std::unique_ptr<engine::Engine> eng;
};

Setup& Shared()
{
    static Setup setup;
    return setup;
}

// The game's own loader: the resource Tables/<file>, raising when it is missing.
cfg::ByteBuf FromResources(const std::string& file)
{
    auto asset = Loader::LoadRes<engine::BinaryAsset>("Tables/" + file);
    if (!asset) throw std::runtime_error("Tables/" + file + " is missing; build the tables target");
    return cfg::ByteBuf(std::move(asset->bytes));
}

// Every table file's bytes, read once; none when one is missing.
std::map<std::string, std::vector<uint8_t>> ReadAll(benchmark::State& state, size_t& bytes)
{
    Shared();
    std::map<std::string, std::vector<uint8_t>> held;
    bytes = 0;
    try {
        for (const char* file : Files) {
            held[file] = FromResources(file).Bytes();
            bytes += held[file].size();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        held.clear();
    }
    return held;
}

void Count(benchmark::State& state, const cfg::Tables& tables, size_t bytes)
{
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["goods"] = static_cast<double>(tables.TbItem().DataList().size());
    state.counters["popups"] = static_cast<double>(tables.TbPopup().DataList().size());
}

void FromFiles(benchmark::State& state)
{
    size_t bytes = 0;
    if (ReadAll(state, bytes).empty()) return;
    std::unique_ptr<cfg::Tables> tables;
    for (auto _ : state) {
        tables = std::make_unique<cfg::Tables>(&FromResources);
        benchmark::DoNotOptimize(tables.get());
    }
    Count(state, *tables, bytes);
}
BENCHMARK(FromFiles)->Unit(benchmark::kMicrosecond);

void FromMemory(benchmark::State& state)
{
    size_t bytes = 0;
    const auto held = ReadAll(state, bytes);
    if (held.empty()) return;
    const cfg::Tables::Loader fromHeld = [&](const std::string& file) {
        return cfg::ByteBuf(held.at(file));
    };
    std::unique_ptr<cfg::Tables> tables;
    for (auto _ : state) {
        tables = std::make_unique<cfg::Tables>(fromHeld);
        benchmark::DoNotOptimize(tables.get());
    }
    Count(state, *tables, bytes);
}
BENCHMARK(FromMemory)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
