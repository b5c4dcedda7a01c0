// The game's resident memory over whole games in its window: the real scene in the real
// window (SDL's software renderer, the painter and its text cache as the game has them),
// played by the end-to-end script of a whole forty-day game, painted and presented every
// frame, then played again from the title screen, each game on the same seeds so that
// every game shows the same texts as the first.
//
//   games_memory SCRIPT DATA_DIR [GAMES]
//
// Prints one line at the first frame and one after each game:
//
//   rss <label> <resident KiB> <peak resident KiB> text <cached runs> <cached KiB>
//
// The script's closing "quit" is left out, so that the next game starts where the
// game-over screen leaves the player. Needs a display (run it under xvfb-run).

#include "System/UISystem/UIScriptHost.h"
#include "Util/RandomUtil.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/sdl/WindowBackend.h"
#include "engine/resources/SceneLoader.h"
#include "engine/testing/ScriptDriver.h"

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

constexpr uint64_t Seed = 1;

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
    std::printf("rss %s %ld %ld text %lld %lld\n", label.c_str(), StatusKiB("VmRSS"),
                StatusKiB("VmHWM"), static_cast<long long>(stats.textCachedRuns),
                static_cast<long long>(stats.textCachedBytes / 1024));
    std::fflush(stdout);
}

// The script without its closing "quit".
std::string OneGame(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    const size_t quit = script.rfind("\nquit");
    if (quit != std::string::npos) script.erase(quit + 1);
    return script;
}

int Run(const fs::path& scriptFile, const fs::path& dataDir, int games)
{
    const std::string script = OneGame(scriptFile);
    engine::EngineOptions options;
    options.dataDir = dataDir;
    options.resourceRoots = {FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES};
    options.seed = Seed;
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
    int status = 0;
    for (int game = 1; game <= games; ++game) {
        // Each game on the first one's seeds: the same market, events and texts.
        engine.GetRandom().Seed(Seed);
        RandomUtil::SeedRand(Seed + 1);
        if (!driver.Run(script)) {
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
    if (argc < 3) {
        std::fputs("usage: games_memory SCRIPT DATA_DIR [GAMES]\n", stderr);
        return 2;
    }
    try {
        return Run(argv[1], argv[2], argc > 3 ? std::atoi(argv[3]) : 4);
    } catch (const std::exception& e) {
        std::cerr << "games_memory: " << e.what() << "\n";
        return 1;
    }
}
