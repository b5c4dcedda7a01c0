// The real window under X on a hand-made frame: every kind of drawing command and Chinese
// text, played with xdotool from a second thread as a player would (clicks, typing,
// Control+Q, the close button). Exit 0 when everything held, 1 with the reasons otherwise.

#include "WindowTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/sdl/RunWindowed.h"
#include "engine/platform/sdl/WindowGeometry.h"

#include "engine/platform/sdl/PngReader.h"
#include "engine/platform/sdl/PngWriter.h"
#include <SDL.h>

#include <atomic>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace engine;
using window_test::Check;
namespace fs = std::filesystem;

constexpr Rect button{160, 250, 400, 100};
constexpr Rect field{40, 800, 640, 90};
const fs::path shotName = "Screenshots/window-test.png";
const fs::path resizedShotName = "Screenshots/window-test-wide.png";
// The window made wide and low: the canvas at half size with bars left and right.
constexpr int WideWidth = 720, WideHeight = 640;

// What the player has done so far, and the picture that shows it.
struct Scene {
    int clicks = 0;
    bool pressed = false;
    std::string typed;
    std::string composing;
    int pointerDowns = 0;

    void OnInput(const PlatformEvent& event)
    {
        if (const auto* down = std::get_if<PointerDownEvent>(&event)) {
            ++pointerDowns;
            pressed = button.Contains(down->position);
        } else if (const auto* up = std::get_if<PointerUpEvent>(&event)) {
            if (pressed && button.Contains(up->position)) ++clicks;
            pressed = false;
        } else if (const auto* text = std::get_if<TextInputEvent>(&event)) {
            typed += text->text;
            composing.clear();
        } else if (const auto* editing = std::get_if<TextEditingEvent>(&event)) {
            composing = editing->text;
        }
    }

    DrawList Draw(TextMetrics& metrics) const
    {
        DrawList list;
        auto& c = list.commands;
        c.push_back(FillRectCommand{{0, 0, 720, 1280}, {40, 44, 60, 255}, 0});
        c.push_back(TextCommand{{40, 40}, "四十天 · 窗口测试", 48, {255, 255, 255, 255}});
        c.push_back(FillRectCommand{
            button, clicks % 2 ? Color{40, 160, 90, 255} : Color{50, 100, 200, 255}, 24});
        const std::string label = "点了 " + std::to_string(clicks) + " 次";
        const float width = metrics.Width(label, 36);
        c.push_back(TextCommand{
            {button.x + (button.w - width) / 2, button.y + (button.h - metrics.LineHeight(36)) / 2},
            label,
            36,
            {255, 255, 255, 255}});
        c.push_back(ImageCommand{{40, 400, 200, 200}, "Pictures/checker", {255, 255, 255, 255}, 0});
        c.push_back(
            ImageCommand{{260, 400, 200, 200}, "Pictures/checker", {255, 120, 120, 255}, 30});
        c.push_back(
            ImageCommand{{480, 400, 200, 200}, "Pictures/checker", {255, 255, 255, 128}, 0});
        c.push_back(PushClipCommand{{40, 650, 640, 70}});
        c.push_back(TextCommand{{40, 640}, "剪裁：这行字只露出一半", 72, {255, 220, 120, 255}});
        c.push_back(PopClipCommand{});
        c.push_back(FillRectCommand{field, {250, 250, 250, 255}, 10});
        c.push_back(TextCommand{{56, 818}, typed + composing, 40, {20, 20, 20, 255}});
        c.push_back(TextCommand{{40, 960}, "半透明遮罩下的文字", 40, {255, 255, 255, 255}});
        c.push_back(FillRectCommand{{40, 950, 640, 120}, {255, 200, 0, 128}, 16});
        c.push_back(TextCommand{{40, 1200}, "Ctrl+Q 截图", 20, {200, 200, 200, 255}});
        return list;
    }
};

// Left Control with Q asks for a screenshot, as the game's device keys do.
class ShortcutProbe : public Component {
public:
    void Start() override
    {
        // The text field has focus from the start.
        Engine::Current().GetBackend().SetTextInputArea(
            Rect{field.x, field.y + 10, 2, field.h - 20});
    }
    void Update() override
    {
        if (Input::GetKey(Key::LeftControl) && Input::GetKeyDown(Key::Q)) {
            Engine::Current().RequestScreenshot(++*screenshots == 1 ? shotName : resizedShotName);
            copyFrame = *screenshots == 1;
        }
    }
    // Counted outside the scene, which the engine destroys when the window loop ends.
    int* screenshots = nullptr;
    bool copyFrame = false;
};

std::atomic<bool> shown = false;
std::atomic<bool> loopEnded = false;

// The player, from outside the process.
void Play(const fs::path& data, std::vector<std::string>& problems)
{
    window_test::Player player(problems);
    if (!player.FindWindow(shown)) return;
    for (int i = 0; i < 3; ++i)
        player.Click(button.Center());
    player.Type("abc");
    player.Key("ctrl+q");
    if (!player.WaitForFile(data / shotName, 10))
        problems.push_back("Control+Q wrote no screenshot");
    player.Resize(WideWidth, WideHeight);
    // Half size, centred: the button's centre in the window.
    player.Click({WideWidth / 2.0f - 180 + button.Center().x / 2, button.Center().y / 2});
    player.Key("ctrl+q");
    if (!player.WaitForFile(data / resizedShotName, 10))
        problems.push_back("Control+Q wrote no screenshot after the resize");
    player.Pause(200);
    player.Close(loopEnded);
}

void MakeChecker(const fs::path& file)
{
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const SDL_Rect r{x * 8, y * 8, 8, 8};
            SDL_FillRect(s, &r,
                         (x + y) % 2 ? SDL_MapRGBA(s->format, 240, 240, 240, 255)
                                     : SDL_MapRGBA(s->format, 30, 120, 200, 255));
        }
    const bool written = engine::WritePng(*s, file);
    SDL_FreeSurface(s);
    if (!written) throw std::runtime_error("cannot write " + file.string());
}

// After the resize the canvas is drawn at half size between two bars; the screenshot holds
// the canvas only, at the pixels it has on screen, the button blue after its fourth click.
void CheckWideScreenshot(const fs::path& file, std::vector<std::string>& problems)
{
    std::string error;
    SDL_Surface* loaded = engine::ReadPng(file, error);
    if (!loaded) {
        problems.push_back("the screenshot after the resize is not a PNG");
        return;
    }
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    Check(picture->w == 360 && picture->h == 640,
          "the screenshot after the resize is " + std::to_string(picture->w) + "x" +
              std::to_string(picture->h),
          problems);
    auto pixel = [&](Vec2 p) {
        const auto* row = static_cast<const uint8_t*>(picture->pixels) +
                          static_cast<int>(p.y) * picture->pitch + static_cast<int>(p.x) * 4;
        return Color{row[0], row[1], row[2], row[3]};
    };
    if (picture->w == 360 && picture->h == 640) {
        const Color inside = pixel({button.x / 2 + 10, button.y / 2 + 25});
        Check(inside == Color{50, 100, 200, 255}, "the button after the resize is not blue",
              problems);
    }
    SDL_FreeSurface(picture);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: drawlist_window_test DATA_DIR\n";
        return 2;
    }
    window_test::Guard(60);
    const fs::path data = argv[1];
    MakeChecker(data / "resources" / "Pictures" / "checker.png");

    std::vector<std::string> problems;
    Scene scene;
    Engine engine({data, {data / "resources"}, 1});
    auto& probeObject = engine.GetWorld().CreateObject("Probe");
    auto& probe = probeObject.AddComponent<ShortcutProbe>();
    int screenshots = 0;
    probe.screenshots = &screenshots;
    engine.GetWorld().Awaken(probeObject);
    DrawList shotFrame; // the frame the first screenshot shows
    engine.GetHooks().draw = [&](DrawList& frame) {
        frame = scene.Draw(engine.GetMetrics());
        if (std::exchange(probe.copyFrame, false)) shotFrame = frame;
    };
    engine.GetHooks().input = [&](const PlatformEvent& e) { scene.OnInput(e); };

    WindowOptions options;
    options.width = 720;
    options.height = 1280;
    // No place remembered yet in the fresh data directory: the window opens at 720x1280,
    // and its last size is kept for the next run.
    options.renderer = RendererChoice::Software;
    options.audio = false;
    int64_t presented = 0;
    options.afterPresent = [&](const RenderStats&) {
        ++presented;
        shown = true;
    };

    std::thread player(Play, data, std::ref(problems));
    const int status = RunWindowed(engine, options);
    loopEnded = true;
    player.join();
    window_test::Step("checking what the window did");

    Check(status == 0, "the window loop failed", problems);
    Check(presented >= 2, "the window presented " + std::to_string(presented) + " frames",
          problems);
    // Three clicks at full size, one more in the letterboxed window.
    Check(scene.clicks == 4, "4 clicks on the button counted as " + std::to_string(scene.clicks),
          problems);
    Check(scene.pointerDowns == 4,
          "4 clicks arrived as " + std::to_string(scene.pointerDowns) + " presses", problems);
    Check(scene.typed == "abc", "typing abc (then Control+Q) gave \"" + scene.typed + "\"",
          problems);
    Check(screenshots == 2, "Control+Q was seen " + std::to_string(screenshots) + " times",
          problems);
    Check(engine.QuitRequested(), "closing the window did not quit the engine", problems);

    window_test::CompareWithOffscreen(data / shotName, shotFrame, engine.GetResources(),
                                      data / "offscreen.png", problems);

    CheckWideScreenshot(data / resizedShotName, problems);
    const auto remembered = WindowGeometry::Load(data / "window.txt");
    Check(remembered && remembered->width == WideWidth && remembered->height == WideHeight,
          "the window's last size was not remembered", problems);

    return window_test::Report(problems);
}
