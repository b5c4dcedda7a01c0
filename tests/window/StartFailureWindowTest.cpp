// A second copy of the game, started from a menu on a folder in use, tells the player in a
// box of its own. Under every locale the game may be started in (C, C.UTF-8, POSIX: what
// a fresh machine or a desktop file gives) the box must show the Chinese line and its 确定
// button as the game draws them, not as the system's message box draws them through the X
// locale, and Enter must close it with exit status 1.
#include "WindowTestSupport.h"
#include "XlibCalls.h"

#include "engine/core/DataDirLock.h"
#include "engine/platform/sdl/FontLocator.h"
#include "engine/platform/sdl/StartFailureDrawing.h"

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

pid_t StartSecondCopy(const fs::path& game, const fs::path& data, const char* locale)
{
    const pid_t child = fork();
    if (child == 0) {
        setenv("LANG", locale, 1);
        setenv("LC_ALL", locale, 1);
        execl(game.c_str(), game.c_str(), "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    window_test::KillOnGiveUp(child);
    return child;
}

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

// The box as the game draws it for `line`, as 0xRRGGBB pixels.
std::vector<uint32_t> Expected(const std::string& line, int& width, int& height)
{
    engine::FontLibrary fonts(engine::FindChineseFont());
    const engine::StartFailureLayout layout = engine::LayOutStartFailure(fonts, line);
    width = layout.width;
    height = layout.height;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    engine::DrawStartFailure(*renderer, fonts, layout);
    SDL_RenderPresent(renderer);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = 0;
            SDL_memcpy(&pixel,
                       static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4,
                       4);
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                pixel & 0xFFFFFF;
        }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return pixels;
}

int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}

// How many pixels differ by more than a rounding step in some channel.
size_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(Channel(a[i], shift) - Channel(b[i], shift)) > 2) {
                ++differing;
                break;
            }
    return differing;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: start_failure_window_test FORTYDAYS DATA_DIR\n";
        return 2;
    }
    window_test::Guard(90);
    const fs::path game = argv[1];
    const fs::path data = fs::absolute(argv[2]);
    std::vector<std::string> problems;
    fs::create_directories(data);
    const engine::DataDirLock first(data);
    if (first.GetState() != engine::DataDirLock::State::Held) {
        std::cerr << "FAILED: cannot hold the data folder " << data << "\n";
        return 1;
    }
    // The game's own line for a folder in use.
    const std::string line =
        "数据文件夹 " + data.string() + " 正被另一个运行中的四十天使用，请先关闭那一个";
    int width = 0, height = 0;
    const std::vector<uint32_t> expected = Expected(line, width, height);
    for (const char* locale : {"C.UTF-8", "C", "POSIX"}) {
        const std::string where = std::string("under LANG=") + locale;
        window_test::Step("waiting for the box");
        const pid_t copy = StartSecondCopy(game, data, locale);
        window_test::Player player(problems, copy);
        if (!player.FindWindowOf(20)) {
            problems.push_back(where + ": no box");
            WaitFor(copy, 0);
            continue;
        }
        int shownWidth = 0, shownHeight = 0;
        std::vector<uint32_t> shown;
        window_test::Step("reading the box");
        if (!window_test::CaptureWindow(std::stoul(player.Window()), shownWidth, shownHeight,
                                        shown)) {
            problems.push_back(where + ": the box cannot be read");
        } else if (shownWidth != width || shownHeight != height) {
            problems.push_back(where + ": the box is " + std::to_string(shownWidth) + "x" +
                               std::to_string(shownHeight) + ", not the game's " +
                               std::to_string(width) + "x" + std::to_string(height));
        } else if (const size_t differing = Differing(shown, expected); differing > 20) {
            problems.push_back(where + ": " + std::to_string(differing) +
                               " pixels differ from the box the game draws");
        }
        window_test::Step("closing the box with Enter");
        player.Key("Return");
        const int status = WaitFor(copy, 10);
        if (status != 1)
            problems.push_back(where + ": the second copy ended with " + std::to_string(status) +
                               ", not 1");
    }
    return window_test::Report(problems);
}
