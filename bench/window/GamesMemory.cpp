// The game's resident memory over whole games in its window: the real scene in the real
// window (SDL's software renderer, the painter and its text cache as the game has them),
// painted and presented every frame, playing one whole game after another from the title
// screen, each on seeds of its own, so that every game brings other markets, reports,
// prices and a new name on the leaderboard, as a player's evenings do.
//
//   games_memory DATA_DIR [GAMES]
//
// Each game: a new game, the first good of day 1 bought (as many as the trade offers),
// forty journeys round the line with every report confirmed, and the game-over screen
// signed with a player's name (bench/common/PlayerNames.h). A game that ends early, the
// player arrested or broken, goes on at its game-over screen. Prints one line at the
// first frame and one after each game:
//
//   rss <label> <resident KiB> <peak resident KiB> text <cached runs> <cached KiB> heap <in use
//   KiB>
//
// The heap's figure is what the allocator has handed out and not had back: resident memory
// that grows while it stays level is the allocator's, not the game's.
//
// Needs a display (run it under xvfb-run).

#include "PlayerNames.h"

#include "System/UISystem/UIScriptHost.h"
#include "Util/RandomUtil.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/sdl/WindowBackend.h"
#include "engine/resources/SceneLoader.h"
#include "engine/testing/ScriptDriver.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Game N plays on seed FirstSeed + N.
constexpr uint64_t FirstSeed = 1000;
constexpr int Stations = 8;
// Reports a day may bring, each confirmed; more than any day brings.
constexpr int ReportsADay = 4;

// Paints every frame once the frame's updates are done, and lets the window take its
// events, as the game's frame loop does; a frame equal to the last is not presented again.
class PaintEveryFrame : public engine::Component {
public:
    PaintEveryFrame(engine::Engine& engine, engine::WindowBackend& window)
        : engine(engine), window(window)
    {
    }
    void EndOfFrame() override
    {
        window.WaitEvents(0, [](const engine::PlatformEvent&) {});
        frame.Clear();
        engine.Draw(frame);
        window.Present(frame);
    }

private:
    engine::Engine& engine;
    engine::WindowBackend& window;
    engine::DrawList frame;
};

// "VmRSS" or "VmHWM" of this process, in KiB.
long StatusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

void Report(const std::string& label, const engine::WindowBackend& window)
{
    const engine::RenderStats& stats = window.Stats();
    const struct mallinfo2 heap = mallinfo2();
    std::printf("rss %s %ld %ld text %lld %lld heap %zu\n", label.c_str(), StatusKiB("VmRSS"),
                StatusKiB("VmHWM"), static_cast<long long>(stats.textCachedRuns),
                static_cast<long long>(stats.textCachedBytes / 1024),
                (heap.uordblks + heap.hblkhd) / 1024);
    std::fflush(stdout);
}

std::string ConfirmReports()
{
    std::string lines;
    for (int i = 0; i < ReportsADay; ++i)
        lines += "click-if-open PanelConfirm/OKButton\n";
    return lines;
}

// One whole game from the title screen back to it, whatever the seed brings.
std::string OneGame(const std::string& name)
{
    std::string script = "frames 2\nclick PanelTitle/NewGameButton\nclick PanelStory/NewButton\n"
                         "frames 1\n" +
                         ConfirmReports() +
                         "click-if-open PanelMain/MarketContent/#0\n"
                         "click-if-open PanelTrade/OKButton\n";
    // Forty journeys, and the one after the last day that ends the game.
    for (int day = 1; day <= 41; ++day)
        script += "click-if-open PanelMain/Station" + std::to_string(day % Stations + 1) + "\n" +
                  ConfirmReports();
    script += "expect-open PanelOver\ntype PanelOver/Name_Input " + name +
              "\nclick PanelOver/OKButton\nframes 1\nclick-if-open PanelRank/CloseButton\n"
              "expect-open PanelTitle\n";
    return script;
}

int Run(const fs::path& dataDir, int games)
{
    engine::EngineOptions options;
    options.dataDir = dataDir;
    options.resourceRoots = {FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES};
    options.seed = FirstSeed;
    engine::Engine engine(std::move(options));
    engine::LoadScene(engine, "Scenes/Main");

    engine::WindowOptions windowOptions;
    windowOptions.rememberGeometry = false;
    windowOptions.renderer = engine::RendererChoice::Software;
    windowOptions.audio = false;
    engine::WindowBackend window(engine.GetResources(), windowOptions, std::nullopt,
                                 dataDir / "font.txt");
    engine.SetBackend(&window);
    engine::GameObject& painter = engine.GetWorld().CreateObject("Painter");
    painter.AddComponent<PaintEveryFrame>(engine, window);
    painter.DontDestroyOnLoad();
    engine.GetWorld().Awaken(painter);

    engine.Step(engine::Time::FrameSeconds);
    Report("first-frame", window);
    std::ostringstream quiet;
    engine::ScriptDriver driver(engine, MakeUIScriptHost(), quiet);
    bench::PlayerNames names(FirstSeed);
    int status = 0;
    for (int game = 1; game <= games; ++game) {
        const uint64_t seed = FirstSeed + static_cast<uint64_t>(game);
        engine.GetRandom().Seed(seed);
        RandomUtil::SeedRand(seed + 1);
        if (!driver.Run(OneGame(names.Next()))) {
            std::cerr << "game " << game << ": " << driver.Failure() << "\n";
            status = 1;
            break;
        }
        Report("game-" + std::to_string(game), window);
    }
    engine.Shutdown();
    engine.SetBackend(nullptr);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: games_memory DATA_DIR [GAMES]\n", stderr);
        return 2;
    }
    try {
        return Run(argv[1], argc > 2 ? std::atoi(argv[2]) : 10);
    } catch (const std::exception& e) {
        std::cerr << "games_memory: " << e.what() << "\n";
        return 1;
    }
}
