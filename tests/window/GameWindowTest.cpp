// The real game in its window under X: the fortydays binary started on a fresh data
// directory with a fixed seed, played with xdotool through the title screen, the story,
// the day's first event, the first game's guide that opens by itself after it (跳过) and a
// first purchase on the market (a good's trade dialog, OK),
// then Control+Q for the developer screenshot. The screenshot must show what the same
// moves show in the headless game's off-screen picture. The targets come from that
// headless run too: a dump of each button's rectangle on the 720x1280 canvas, mapped into
// the window through its letterbox. Exit 0 when everything held, 1 with the reasons.

#include "WindowTestSupport.h"
#include "XlibCalls.h"

#include "engine/render/CanvasSize.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using engine::CanvasSize;
using engine::Rect;
using engine::Vec2;
using window_test::Check;
namespace fs = std::filesystem;

constexpr const char* Seed = "1";

// The moves, in the order they are played, each a button of an open panel. On day 1 of
// seed 1 an event greets the player (PanelConfirm), the guide of a first game follows it,
// and the first good is the cheapest.
const std::vector<std::string> moves = {
    "PanelTitle/NewGameButton", "PanelStory/NewButton",       "PanelConfirm/OKButton",
    "PanelGuide/CloseButton",   "PanelMain/MarketContent/#0", "PanelTrade/OKButton",
};

// Plays the moves headless, dumping each target just before it is clicked, and saves
// the main screen after them. The headless game is told to open the guide by itself, as
// the window does for a person (--guide). Settled: the pictures do not depend on how long the
// player took between moves.
std::string HeadlessScript(const fs::path& picture)
{
    std::string script = "frames 2\n";
    for (const auto& move : moves)
        script += "dump " + move + "\nclick " + move + "\nframes 1\n";
    script += "expect-closed PanelTrade\nexpect-open PanelMain\nwait 2\nscreenshot " +
              picture.string() + "\n";
    return script;
}

// "NAME [on] ... @X,Y WxH": the first line of each dump, in order.
std::vector<Rect> DumpedRects(const fs::path& output)
{
    std::vector<Rect> rects;
    std::ifstream in(output);
    std::string line;
    size_t next = 0;
    while (std::getline(in, line) && next < moves.size()) {
        const std::string name = moves[next].substr(moves[next].rfind('/') + 1);
        // A "#N" child is dumped under its own name; its line is the first unindented one.
        if (line.empty() || line[0] == ' ') continue;
        if (name[0] != '#' && line.rfind(name + " ", 0) != 0) continue;
        Rect r{};
        const size_t at = line.rfind('@');
        if (at != std::string::npos &&
            std::sscanf(line.c_str() + at, "@%f,%f %fx%f", &r.x, &r.y, &r.w, &r.h) == 4) {
            rects.push_back(r);
            ++next;
        }
    }
    return rects;
}

pid_t Start(const std::vector<std::string>& args, const fs::path& log)
{
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&files);
    window_test::KillOnGiveUp(pid);
    return pid;
}

// The exit status once the process ends within `seconds`; killed and -1 otherwise.
int WaitFor(pid_t pid, double seconds)
{
    int status = 0;
    for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        usleep(100'000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

std::string Read(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first screenshot the game wrote, waiting up to `seconds` for it.
std::optional<fs::path> WaitForScreenshot(const fs::path& folder, double seconds)
{
    for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().extension() == ".png" &&
                entry.path().filename().string().rfind("screenshot_", 0) == 0)
                return entry.path();
        usleep(100'000);
    }
    return std::nullopt;
}

// The window's pixels, or none when they cannot be read.
std::optional<std::vector<uint32_t>> Picture(window_test::Player& player)
{
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    if (!window_test::CaptureWindow(std::stoul(player.Window()), width, height, pixels))
        return std::nullopt;
    return pixels;
}

// Whether the window shows something drawn: a window the game has not drawn into yet is
// one colour, and as still as a finished screen.
bool Drawn(const std::optional<std::vector<uint32_t>>& picture)
{
    return picture && !picture->empty() &&
           std::any_of(picture->begin(), picture->end(),
                       [&](uint32_t pixel) { return pixel != picture->front(); });
}

// Waits until what the window shows has changed from `before` (none: until anything is
// drawn), up to `seconds`; whether it did.
bool WaitForChange(window_test::Player& player, const std::optional<std::vector<uint32_t>>& before,
                   double seconds)
{
    for (int i = 0; i < static_cast<int>(seconds * 20); ++i) {
        const std::optional<std::vector<uint32_t>> now = Picture(player);
        if (before ? now != before : Drawn(now)) return true;
        player.Pause(50);
    }
    return false;
}

// Waits until the window holds still for several looks in a row (its fades and slides
// done), however fast the machine draws; gives up after ten seconds.
void WaitForStill(window_test::Player& player)
{
    std::optional<std::vector<uint32_t>> now = Picture(player);
    for (int still = 0, looks = 0; still < 8 && looks < 200; ++looks) {
        player.Pause(50);
        std::optional<std::vector<uint32_t>> next = Picture(player);
        still = Drawn(next) && next == now ? still + 1 : 0;
        now = std::move(next);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: game_window_test GAME DATA_DIR\n";
        return 2;
    }
    window_test::Guard(90);
    const std::string game = argv[1];
    const fs::path data = argv[2];
    std::vector<std::string> problems;

    // The expected picture and the buttons' places, from the headless game.
    window_test::Step("playing the moves headless");
    const fs::path expected = data / "headless.png";
    std::ofstream(data / "moves.script") << HeadlessScript(expected);
    const int headless =
        WaitFor(Start({game, "--headless", "--guide", "--data-dir", data / "headless", "--seed",
                       Seed, "--script", data / "moves.script"},
                      data / "headless.log"),
                30);
    const std::vector<Rect> targets = DumpedRects(data / "headless.log");
    if (headless != 0 || targets.size() != moves.size() || !fs::exists(expected)) {
        std::cerr << Read(data / "headless.log");
        problems.push_back("the headless game did not play the moves (status " +
                           std::to_string(headless) + ")");
        return window_test::Report(problems);
    }

    // A first run opens a small window; the place a player left is remembered, so the
    // window opens at the canvas's own size.
    const fs::path windowed = data / "window";
    fs::create_directories(windowed);
    std::ofstream(windowed / "window.txt") << "0 0 720 1280\n";
    // No sound card on the test server.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    window_test::Step("starting the game");
    const pid_t pid = Start({game, "--data-dir", windowed, "--seed", Seed}, data / "window.log");
    if (pid == 0) {
        problems.push_back("cannot start " + game);
        return window_test::Report(problems);
    }

    window_test::Player player(problems, pid);
    int status = -1;
    std::string logged;
    if (player.FindWindowOf(30)) {
        const Vec2 size = player.WindowSize();
        // The canvas, scaled to fit, in the middle; bars on the other sides.
        const float scale = std::min(size.x / CanvasSize.x, size.y / CanvasSize.y);
        const Vec2 origin{(size.x - CanvasSize.x * scale) / 2, (size.y - CanvasSize.y * scale) / 2};
        WaitForChange(player, std::nullopt, 30);
        WaitForStill(player);
        for (size_t i = 0; i < moves.size(); ++i) {
            const Vec2 c = targets[i].Center();
            const Vec2 at{origin.x + c.x * scale, origin.y + c.y * scale};
            const auto before = Picture(player);
            player.Click(at);
            // Each move changes the screen; a click that changed nothing came before its
            // button could take it, and is given again, as a player would.
            if (!WaitForChange(player, before, 5)) player.Click(at);
            WaitForStill(player);
        }
        player.Key("ctrl+q");
        const auto shot = WaitForScreenshot(windowed / "Screenshots", 10);
        if (!shot) {
            problems.push_back("Control+Q wrote no screenshot");
        } else {
            window_test::Step("comparing the screenshot");
            player.Pause(200);
            // The window's renderer may blend a step or two apart from the off-screen one;
            // a wrong text or a missing row differs by far more.
            window_test::ComparePictures(*shot, expected, "the headless game's picture", problems,
                                         8);
            logged = "截图已保存：Screenshots/" + shot->filename().string();
        }
        if (player.RequestClose()) {
            window_test::Step("waiting for the game to end");
            status = WaitFor(pid, 15);
        }
    }
    if (status == -1) WaitFor(pid, 0);
    Check(status == 0,
          "the game ended with status " + std::to_string(status) + " after its window was closed",
          problems);
    Check(fs::exists(windowed / "save.son"), "the game saved nothing", problems);
    // The guide opened by itself in the window's first game and was skipped: the save keeps
    // it done, so the player does not meet it again.
    Check(Read(windowed / "save.son").find("\"GuideDone\":true") != std::string::npos,
          "the save does not keep the guide done", problems);
    // Its output reaches the file when the game ends.
    Check(logged.empty() || Read(data / "window.log").find(logged) != std::string::npos,
          "the game did not log \"" + logged + "\"", problems);
    if (!problems.empty()) std::cerr << "the game's output:\n" << Read(data / "window.log");
    return window_test::Report(problems);
}
