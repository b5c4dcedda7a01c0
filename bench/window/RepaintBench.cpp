// CPU cost of drawing the main screen on SDL's software renderer, off screen at 720x1280.
//
//   build/default/bench/window/repaint_bench
//
// FullRepaint alternates two frames that differ in one colour and one count, so every
// iteration paints everything; its counter text_rasterised_per_frame shows how many runs
// of text had to be rasterised (the count that changed, nothing else). ScaledRepaint
// paints the same screen as a growing dialog is painted, scaled around its centre by a
// little more each frame: shapes are scaled and text stretched from its raster, so its
// text_rasterised_per_frame stays at none.

#include "MainScreenFrame.h"

#include "engine/platform/sdl/OffscreenBackend.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace engine;
using namespace fortydays_bench;

struct Setup {
    Setup()
    {
        root = std::filesystem::temp_directory_path() / "fortydays-repaint-bench";
        MakeIcon(root);
        resources.SetRoots({root});
    }
    std::filesystem::path root;
    Resources resources;
};

Setup& Shared()
{
    static Setup setup;
    return setup;
}

// Presents the two frames in turn and reports how many runs of text each frame rasterised
// once both were seen.
void Alternate(benchmark::State& state, OffscreenBackend& backend, const DrawList (&frames)[2])
{
    backend.Present(frames[0]);
    backend.Present(frames[1]);
    const int64_t before = backend.Stats().textRasterised;
    int i = 0;
    for (auto _ : state)
        backend.Present(frames[i++ % 2]);
    state.counters["text_rasterised_per_frame"] =
        benchmark::Counter(static_cast<double>(backend.Stats().textRasterised - before) /
                           static_cast<double>(state.iterations()));
}

void FullRepaint(benchmark::State& state)
{
    OffscreenBackend backend(Shared().resources);
    const DrawList frames[2] = {MainScreenFrame(0), MainScreenFrame(1)};
    Alternate(state, backend, frames);
    state.counters["commands"] = static_cast<double>(frames[0].commands.size());
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void ScaledRepaint(benchmark::State& state)
{
    OffscreenBackend backend(Shared().resources);
    const DrawList screen = MainScreenFrame(0);
    DrawList frames[2];
    const float scales[2] = {0.95f, 0.97f};
    for (int f = 0; f < 2; ++f) {
        frames[f].Add(PushScaleCommand{{360, 640}, scales[f]});
        frames[f].commands.insert(frames[f].commands.end(), screen.commands.begin(),
                                  screen.commands.end());
        frames[f].Add(PopScaleCommand{});
    }
    Alternate(state, backend, frames);
}
BENCHMARK(ScaledRepaint)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The same repaint with only one kind of command kept, to see where the time goes.
template <class Kept> void RepaintOnly(benchmark::State& state)
{
    OffscreenBackend backend(Shared().resources);
    DrawList frames[2] = {MainScreenFrame(0), MainScreenFrame(1)};
    for (DrawList& frame : frames)
        std::erase_if(frame.commands, [](const DrawCommand& c) {
            return !std::holds_alternative<Kept>(c) &&
                   !std::holds_alternative<PushClipCommand>(c) &&
                   !std::holds_alternative<PopClipCommand>(c);
        });
    frames[1].clear.r = 25; // the two must differ to be drawn
    int i = 0;
    for (auto _ : state)
        backend.Present(frames[i++ % 2]);
}
BENCHMARK(RepaintOnly<FillRectCommand>)->Unit(benchmark::kMillisecond);
BENCHMARK(RepaintOnly<TextCommand>)->Unit(benchmark::kMillisecond);
BENCHMARK(RepaintOnly<ImageCommand>)->Unit(benchmark::kMillisecond);

void UnchangedFrame(benchmark::State& state)
{
    OffscreenBackend backend(Shared().resources);
    const DrawList frame = MainScreenFrame(0);
    backend.Present(frame);
    for (auto _ : state)
        backend.Present(frame);
    state.counters["frames_drawn"] = static_cast<double>(backend.Stats().framesDrawn);
}
BENCHMARK(UnchangedFrame)->Unit(benchmark::kMicrosecond);

void FirstFrameColdText(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        OffscreenBackend backend(Shared().resources);
        const DrawList frame = MainScreenFrame(0);
        state.ResumeTiming();
        backend.Present(frame);
    }
}
BENCHMARK(FirstFrameColdText)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
