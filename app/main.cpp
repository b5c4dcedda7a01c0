// fortydays: parses the command line, loads the first scene and hands the engine to the
// platform the options pick (the window, or headless on a stepped clock); or plays a
// replay with the game's rules alone and prints where it ends.

#include "System/FirstScene.h"

#include "System/UISystem/UIScriptHost.h"
#include "engine/core/DataDirLock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/ThreadedHttp.h"
#include "engine/platform/headless/RunHeadless.h"
#include "engine/resources/ResourceRoots.h"

#ifdef FORTYDAYS_HAVE_SDL
#include "engine/platform/sdl/OffscreenBackend.h"
#include "engine/platform/sdl/PrefPath.h"
#include "engine/platform/sdl/RunWindowed.h"
#include "engine/platform/sdl/StartFailureBox.h"
#endif

#include <CLI/CLI.hpp>

#include "Model/HardRules.h"
#include "Model/Replay.h"
#include "Model/Replayer.h"
#include "Model/Rules.h"
#include "Model/RulesetFiles.h"
#include "Son/SonScript/SonUtility.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
    std::string replay;
    std::optional<int64_t> verify;
    std::string ruleset;
    bool guide = false;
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

// Every start that cannot go on ends here, its line already on standard error. A player
// who asked for the window most likely started the game from a menu, with no terminal to
// read, and is shown the same line in a message box.
int StartFailed(const Options& options, std::string_view line)
{
#ifdef FORTYDAYS_HAVE_SDL
    if (!options.headless) engine::ShowStartFailure(line);
#else
    static_cast<void>(options);
    static_cast<void>(line);
#endif
    return 1;
}

int Run(const Options& options, const char* argv0)
{
    engine::EngineOptions engineOptions;
    // Absolute, so that every file the game names in the folder (the save, screenshots)
    // is the one it writes, whatever becomes of the current folder.
    const fs::path dataDir = options.dataDir.empty() ? DefaultDataDir() : fs::path(options.dataDir);
    std::error_code absolute;
    engineOptions.dataDir = fs::absolute(dataDir, absolute);
    if (absolute) engineOptions.dataDir = dataDir;
    engineOptions.resourceRoots = options.resources.empty()
                                      ? engine::ResourceRootsFor(engine::ThisExecutable(argv0))
                                      : std::vector<fs::path>{options.resources};
    engineOptions.seed = options.seed;
    if (!options.ruleset.empty())
        engineOptions.gameSettings.push_back("ruleset=" + options.ruleset);
    // A person plays in the window and has the guide in a first game; a headless run is
    // a script's or a bot's, which asks for the guide if it means to meet it.
    if (!options.headless || options.guide)
        engineOptions.gameSettings.push_back("guide=first-game");
    std::error_code ec;
    fs::create_directories(engineOptions.dataDir, ec);
    if (ec) {
        const std::string line = "cannot create the data directory " +
                                 engineOptions.dataDir.string() + ": " + ec.message();
        engine::LogError(line);
        return StartFailed(options, line);
    }

    // Held until the engine, declared after it, has made the quit's last write.
    const engine::DataDirLock lock(engineOptions.dataDir);
    if (lock.GetState() == engine::DataDirLock::State::Taken) {
        const std::string line = "数据文件夹 " + engineOptions.dataDir.string() +
                                 " 正被另一个运行中的四十天使用，请先关闭那一个";
        engine::LogError(line);
        return StartFailed(options, line);
    }
    if (lock.GetState() == engine::DataDirLock::State::Unlocked)
        engine::LogWarning("数据文件夹无法加锁（" + lock.Reason() + "），照常运行");

    engine::Engine engine(std::move(engineOptions));
    engine.SetHttp(std::make_unique<engine::ThreadedHttp>());
    if (const auto failure = FirstScene::Load(engine)) return StartFailed(options, *failure);
    return RunPlatform(engine, options);
}

// A replay is checked with the rules alone: no engine, no window, no data folder.
int RunReplay(const Options& options, const char* argv0)
{
    const std::vector<fs::path> roots =
        options.resources.empty() ? engine::ResourceRootsFor(engine::ThisExecutable(argv0))
                                  : std::vector<fs::path>{options.resources};
    std::ifstream in(options.replay, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) {
        std::fprintf(stderr, "fortydays: cannot read %s\n", options.replay.c_str());
        return 1;
    }
    const auto replay = SonUtility::FromSon<std::shared_ptr<Model::Replay>>(text);
    if (!replay || !replay->Actions) {
        std::fprintf(stderr, "fortydays: %s holds no replay\n", options.replay.c_str());
        return 1;
    }
    if (replay->Kind < 0 || replay->Kind >= Model::RulesetKindCount) {
        std::fprintf(stderr, "fortydays: %s is played by rules this game does not know\n",
                     options.replay.c_str());
        return 1;
    }
    try {
        // A replay is checked by the rules it was played by.
        const Model::Ruleset rules = Model::HardRules::ForKind(
            Model::RulesetFiles::Load(roots), static_cast<Model::RulesetKind>(replay->Kind));
        const Model::Replayer::Result result = Model::Replayer::Play(rules, *replay);
        if (result.refusedAt) {
            std::fprintf(stderr, "fortydays: action %zu of the replay cannot be taken\n",
                         *result.refusedAt + 1);
            return 1;
        }
        const int32_t score = Model::Rules::Score(result.game);
        std::printf("score %d\ndays %d\n", score, result.game.Day);
        if (options.verify && *options.verify != score) {
            std::fprintf(stderr, "fortydays: the replay scores %d, not %lld\n", score,
                         static_cast<long long>(*options.verify));
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fortydays: %s\n", e.what());
        return 1;
    }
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
    app.add_option("--ruleset", options.ruleset,
                   "The rules a new game is played by: classic (the default) or hard")
        ->type_name("NAME")
        ->check(CLI::IsMember({"classic", "hard"}));
    app.add_option("--frames", options.frames, "Run N frames, then quit")
        ->type_name("N")
        ->needs(headless);
    app.add_option("--script", options.script,
                   "Play the commands of FILE on the stepped clock (see the README), then quit")
        ->type_name("FILE")
        ->check(CLI::Validator(CLI::ExistingFile).description(""))
        ->needs(headless);
    app.add_flag("--guide", options.guide,
                 "Open the guide by itself in a first game, as the window does")
        ->needs(headless);
    CLI::Option* replay =
        app.add_option("--replay", options.replay,
                       "Play the replay in FILE with the rules alone; print its score and days")
            ->type_name("FILE")
            ->check(CLI::Validator(CLI::ExistingFile).description(""))
            ->excludes(headless);
    app.add_option("--verify", options.verify,
                   "With --replay: exit 1 unless the replay scores SCORE")
        ->type_name("SCORE")
        ->needs(replay);
    // A wrong command line is a usage error, status 2 as for other command-line programs;
    // --help and --version end with 0.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }

    if (!options.replay.empty()) return RunReplay(options, argv[0]);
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
