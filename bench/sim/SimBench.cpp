// Games per second on one core for each bot of the balance simulator, on the shipped
// catalogue, and the time to verify a finished game from its replay.
//
//   build/default/bench/sim/bench_sim
//
// Games/<bot> plays one whole game an iteration, a new seed each (items_per_second is
// games a second). Verify/<bot> replays one finished 40-day game of that bot from its
// seed and actions and compares the score, as a server checking a submitted game would.

#include "Bots.h"
#include "Simulator.h"

#include "Model/Replayer.h"
#include "Model/Rules.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

Simulator& Shipped()
{
    static Simulator simulator({FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES});
    return simulator;
}

void Games(benchmark::State& state, const std::string& name)
{
    Simulator& simulator = Shipped();
    const auto bot = Bots::Make(name);
    uint64_t seed = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(simulator.Play(*bot, seed++));
    state.SetItemsProcessed(state.iterations());
}

// A game that lasts its forty days, so the replay is a whole one.
void Verify(benchmark::State& state, const std::string& name)
{
    Simulator& simulator = Shipped();
    const auto bot = Bots::Make(name);
    uint64_t seed = 1;
    while (simulator.Play(*bot, seed).lastDay < 40)
        ++seed;
    const Model::Replay replay = Model::Replayer::Of(simulator.LastGame());
    for (auto _ : state) {
        const Model::Replayer::Result result = Model::Replayer::Play(simulator.Rules(), replay);
        if (result.refusedAt || Model::Rules::Score(result.game) != replay.Score)
            throw std::logic_error("the replay did not verify");
        benchmark::DoNotOptimize(result);
    }
    state.counters["actions"] = static_cast<double>(replay.Actions->size());
}

[[maybe_unused]] const bool registered = [] {
    for (const std::string& name : Bots::Names()) {
        benchmark::RegisterBenchmark(("Games/" + name).c_str(), Games, name);
        benchmark::RegisterBenchmark(("Verify/" + name).c_str(), Verify, name);
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
