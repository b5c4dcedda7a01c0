// The game's first scene in the real window under X, on a fresh data folder: the first
// frame the window presents must already be the title as it settles. Every frame drawn
// after it, while the loop is woken a few more times, must paint the same picture, and
// the buttons that do not apply (continue without a kept game, the test panel) must not
// be in it. Exit 0 when everything held, 1 with the reasons.

#include "WindowTestSupport.h"

#include "System/FirstScene.h"

#include "engine/core/Engine.h"
#include "engine/platform/sdl/RunWindowed.h"
#include "engine/platform/sdl/WindowGeometry.h"
#include "engine/render/DrawListEquality.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace {

using namespace engine;
using window_test::Check;
namespace fs = std::filesystem;

std::string Describe(const DrawCommand& command)
{
    if (const auto* text = std::get_if<TextCommand>(&command))
        return "text \"" + text->text + "\" alpha " + std::to_string(text->color.a);
    if (const auto* fill = std::get_if<FillRectCommand>(&command))
        return "a fill of colour " + std::to_string(fill->color.r) + "," +
               std::to_string(fill->color.g) + "," + std::to_string(fill->color.b) + "," +
               std::to_string(fill->color.a) + " at " + std::to_string(fill->rect.x) + "," +
               std::to_string(fill->rect.y) + " " + std::to_string(fill->rect.w) + "x" +
               std::to_string(fill->rect.h);
    if (const auto* image = std::get_if<ImageCommand>(&command))
        return "the picture " + image->picture + " alpha " + std::to_string(image->tint.a);
    return "a command of kind " + std::to_string(command.index());
}

// The first command where `b` paints otherwise than `a`, said for the report.
std::string FirstDifference(const DrawList& a, const DrawList& b)
{
    const size_t n = std::min(a.commands.size(), b.commands.size());
    for (size_t i = 0; i < n; ++i) {
        DrawList one, other;
        one.commands = {a.commands[i]};
        other.commands = {b.commands[i]};
        if (SameDrawing(one, other)) continue;
        return "command " + std::to_string(i) + " " + Describe(a.commands[i]) + " becomes " +
               Describe(b.commands[i]);
    }
    return std::to_string(a.commands.size()) + " commands become " +
           std::to_string(b.commands.size());
}

bool Shows(const DrawList& frame, const std::string& text)
{
    for (const auto& command : frame.commands)
        if (const auto* run = std::get_if<TextCommand>(&command); run && run->text == text)
            return true;
    return false;
}

// Wakes the loop a few times once the first frame is up, then closes the window.
void Wake(const std::atomic<bool>& presented, std::atomic<bool>& loopEnded)
{
    window_test::Step("waiting for the first frame");
    while (!presented && !loopEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    window_test::Step("waking the loop");
    for (int i = 0; i < 6 && !loopEnded; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        SDL_PushEvent(&event);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: first_frame_window_test DATA_DIR GENERATED_RESOURCES RESOURCES\n";
        return 2;
    }
    window_test::Guard(60);
    const fs::path data = argv[1];
    std::vector<std::string> problems;

    Engine engine({data, {argv[2], argv[3]}, 1});
    if (const auto failure = FirstScene::Load(engine)) {
        std::cerr << "FAILED: " << *failure << "\n";
        return 1;
    }
    // The frames the loop draws and the ones of them it presents, in order.
    std::mutex lock;
    std::vector<DrawList> drawn;
    std::vector<size_t> presentedAt;
    const auto draw = engine.GetHooks().draw;
    engine.GetHooks().draw = [&](DrawList& frame) {
        draw(frame);
        const std::lock_guard hold(lock);
        drawn.push_back(frame);
    };
    WindowOptions options;
    // In the screen's top left corner, away from the pointer that Xvfb keeps at the
    // screen's centre: a button under it would light up once the pointer is seen, which
    // is input, not the start.
    Check(WindowGeometry{0, 0, 450, 800}.Save(data / "window.txt"),
          "the window's place could not be written", problems);
    options.renderer = RendererChoice::Software;
    options.audio = false;
    std::atomic<bool> presented = false;
    std::atomic<bool> loopEnded = false;
    options.afterPresent = [&](const RenderStats&) {
        {
            const std::lock_guard hold(lock);
            presentedAt.push_back(drawn.size() - 1);
        }
        presented = true;
    };

    std::thread waker(Wake, std::cref(presented), std::ref(loopEnded));
    const int status = RunWindowed(engine, options);
    loopEnded = true;
    waker.join();
    window_test::Step("checking the frames");

    Check(status == 0, "the window loop failed", problems);
    Check(!presentedAt.empty(), "the window presented no frame", problems);
    if (presentedAt.empty()) return window_test::Report(problems);
    const DrawList& first = drawn[presentedAt.front()];
    Check(Shows(first, "新的开始"), "the first presented frame has no new-game button", problems);
    Check(!Shows(first, "继续游戏"),
          "the first presented frame offers to continue a game that was never kept", problems);
    Check(!Shows(first, "测试面板"), "the first presented frame shows the test button", problems);
    Check(drawn.size() >= presentedAt.front() + 3,
          "the loop drew " + std::to_string(drawn.size() - presentedAt.front() - 1) +
              " frames after the first presented one, expected at least 2",
          problems);
    for (size_t i = presentedAt.front() + 1; i < drawn.size(); ++i)
        Check(SameDrawing(first, drawn[i]),
              "frame " + std::to_string(i) + " paints another picture than the first presented: " +
                  FirstDifference(first, drawn[i]),
              problems);
    return window_test::Report(problems);
}
