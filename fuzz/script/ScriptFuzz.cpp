// Plays an arbitrary script on the real game, as `fortydays --headless --script FILE` does,
// on a fresh data folder each time. Properties:
// - the script either runs to its end (or to the game's quit), or stops with a failure
//   worded "line N: ..." for a line N of the script;
// - nothing crashes, overflows, leaks or runs into undefined behaviour.
// Scripts that would step more than a few seconds of game time are skipped: a long wait is
// what the script asked for, not a hang.
#include "System/PlayerData.h"
#include "System/UISystem/UIScriptHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/SceneLoader.h"
#include "engine/testing/ScriptDriver.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void Check(bool condition)
{
    if (!condition) std::abort();
}

// The frames the script's frames and wait commands ask for, roughly: enough to skip the
// scripts that only wait.
double AskedFrames(std::string_view script)
{
    std::istringstream in{std::string(script)};
    double frames = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string command, count;
        words >> command >> count;
        if (command != "frames" && command != "wait") continue;
        const double number = std::strtod(count.c_str(), nullptr);
        frames += command == "wait" ? number * 60 : number;
    }
    return frames;
}

size_t LineCount(std::string_view script)
{
    size_t lines = 1;
    for (char ch : script)
        lines += ch == '\n';
    return lines;
}

// "line N: " with 1 <= N <= lines.
bool NamesALine(const std::string& failure, size_t lines)
{
    constexpr std::string_view Prefix = "line ";
    if (failure.compare(0, Prefix.size(), Prefix) != 0) return false;
    size_t at = Prefix.size();
    size_t number = 0;
    while (at < failure.size() && failure[at] >= '0' && failure[at] <= '9' && number <= lines)
        number = number * 10 + static_cast<size_t>(failure[at++] - '0');
    return at > Prefix.size() && number >= 1 && number <= lines &&
           failure.compare(at, 2, ": ") == 0;
}

fs::path DataFolder()
{
    static const fs::path folder = fs::temp_directory_path() /
                                   ("fortydays-fuzz-script-" + std::to_string(::getpid()));
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    [[maybe_unused]] static const bool quiet = [] {
        engine::SetLogSink([](engine::LogSeverity, std::string_view) {});
        return true;
    }();
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    const double asked = AskedFrames(script);
    if (!(asked >= -1e9 && asked <= 600)) return -1;

    std::error_code ec;
    fs::remove_all(DataFolder(), ec);
    fs::create_directories(DataFolder());
    {
        engine::Engine engine(
            {DataFolder(), {FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES}, 1});
        engine::LoadScene(engine, "Scenes/Main");
        Check(!PlayerData::LoadFailure());
        std::ostringstream out;
        engine::ScriptDriver driver(engine, MakeUIScriptHost(), out);
        if (!driver.Run(script)) Check(NamesALine(driver.Failure(), LineCount(script)));
        engine.Shutdown();
    }
    fs::remove_all(DataFolder(), ec);
    return 0;
}
