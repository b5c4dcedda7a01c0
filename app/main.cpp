// fortydays: parses the command line, loads the first scene and hands the engine to the
// platform the options pick (the window, or headless on a stepped clock).

#include "System/PlayerData.h"

#include "System/UISystem/UIScriptHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/RunHeadless.h"
#include "engine/resources/ObjectBuilder.h"
#include "engine/resources/SceneLoader.h"

#ifdef FORTYDAYS_HAVE_SDL
#include "engine/platform/sdl/OffscreenBackend.h"
#include "engine/platform/sdl/PrefPath.h"
#include "engine/platform/sdl/RunWindowed.h"
#endif

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

struct Options {
    bool headless = false;
    std::string dataDir;
    std::string resources;
    std::optional<uint64_t> seed;
    std::optional<int64_t> frames;
    std::string script;
};

// The per-user data folder: the platform's (on Linux $XDG_DATA_HOME/fortydays, else
// ~/.local/share/fortydays).
fs::path DefaultDataDir()
{
#ifdef FORTYDAYS_HAVE_SDL
    if (auto path = engine::PrefPath("fortydays")) return *path;
#endif
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "fortydays";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "fortydays";
    return fs::current_path() / "fortydays-data";
}

// Installed: <prefix>/share/fortydays next to <prefix>/bin. In the build tree: the
// generated resources first, then the authored ones.
std::vector<fs::path> DefaultResourceRoots(const char* argv0)
{
    std::error_code ec;
    const fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    const fs::path installed = exe.parent_path().parent_path() / "share" / "fortydays";
    if (!ec && fs::is_directory(installed / "Scenes", ec)) return {installed};
    return {FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES};
}

// The platform the options pick: the window, or the stepped clock of a headless run.
int RunPlatform(engine::Engine& engine, const Options& options)
{
#ifdef FORTYDAYS_HAVE_SDL
    if (!options.headless) return engine::RunWindowed(engine, engine::WindowOptions{});
#endif
    engine::HeadlessOptions headless;
    headless.frames = options.frames;
    headless.script = options.script;
    headless.host = MakeUIScriptHost();
#ifdef FORTYDAYS_HAVE_SDL
    headless.pictures = [&engine] {
        return engine::CreateOffscreenBackend(engine.GetResources(),
                                              engine.GetDataDir() / "font.txt");
    };
#endif
    return engine::RunHeadless(engine, headless);
}

int Run(const Options& options, const char* argv0)
{
    engine::EngineOptions engineOptions;
    engineOptions.dataDir = options.dataDir.empty() ? DefaultDataDir() : fs::path(options.dataDir);
    engineOptions.resourceRoots = options.resources.empty()
                                      ? DefaultResourceRoots(argv0)
                                      : std::vector<fs::path>{options.resources};
    engineOptions.seed = options.seed;
    std::error_code ec;
    fs::create_directories(engineOptions.dataDir, ec);
    if (ec) {
        engine::LogError("cannot create the data directory " + engineOptions.dataDir.string() +
                         ": " + ec.message());
        return 1;
    }

    engine::Engine engine(std::move(engineOptions));
    try {
        engine::LoadScene(engine, "Scenes/Main");
    } catch (const engine::BuildError& e) {
        engine::LogError(e.what());
        return 1;
    }
    // The game cannot run on part of its tables; the reason has been logged already.
    if (PlayerData::LoadFailure()) return 1;
    return RunPlatform(engine, options);
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"四十天 (fortydays): 40 days to get rich.", "fortydays"};
    Options options;
    app.set_version_flag("--version", std::string("fortydays ") + FORTYDAYS_VERSION);
    CLI::Option* headless = app.add_flag(
        "--headless", options.headless, "Run without a window or audio device, on a stepped clock");
    app.add_option("--data-dir", options.dataDir,
                   "Folder for save.son, the window's place and screenshots (default: "
                   "$XDG_DATA_HOME/fortydays or ~/.local/share/fortydays)")
        ->type_name("DIR");
    app.add_option("--resources", options.resources,
                   "Folder holding the game's resources (default: the installed ones, or "
                   "the build tree's)")
        ->type_name("DIR");
    app.add_option("--seed", options.seed, "Seed both random generators, to replay a game")
        ->type_name("N");
    app.add_option("--frames", options.frames, "Run N frames, then quit")
        ->type_name("N")
        ->needs(headless);
    app.add_option("--script", options.script,
                   "Play the commands of FILE on the stepped clock (see the README), then quit")
        ->type_name("FILE")
        ->check(CLI::Validator(CLI::ExistingFile).description(""))
        ->needs(headless);
    CLI11_PARSE(app, argc, argv);

#ifndef FORTYDAYS_HAVE_SDL
    if (!options.headless) {
        std::fputs("fortydays: this build has no window backend (SDL2 was not found); run with "
                   "--headless\n",
                   stderr);
        return 2;
    }
#endif
    return Run(options, argv[0]);
}
