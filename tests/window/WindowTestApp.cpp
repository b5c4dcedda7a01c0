// The real window under X: opens the game's window on a test picture holding every kind
// of drawing and Chinese text, then plays it with xdotool from a second thread as a
// player would (clicks, typing, Control+Q, the close button) and checks what the window
// made of it. Exit 0 when everything held, 1 with the reasons otherwise.

#include "CloseRequest.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/sdl/OffscreenBackend.h"
#include "engine/platform/sdl/RunWindowed.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace engine;
namespace fs = std::filesystem;

// The centre works out to (360, 300): 160 + 400 / 2 and 250 + 100 / 2. Play clicks there in window
// coordinates, which match the canvas because the window opens at 720x1280.
constexpr Rect button{160, 250, 400, 100};
constexpr Rect field{40, 800, 640, 90};
// Relative to the data directory: the probe hands it to the engine as it is, while main joins it
// to `data` for the player to wait on and for the comparison.
const fs::path shotName = "Screenshots/window-test.png";

// What the player has done so far, and the picture that shows it.
struct Scene {
    int clicks = 0;
    // True from a press inside the button until the next release, wherever that release lands.
    bool pressed = false;
    std::string typed;
    // Input method text not yet committed. It is drawn behind `typed` but never counted as typed.
    std::string composing;
    int pointerDowns = 0;

    // A click needs both ends inside the button: a press at (360, 300) released at (10, 10) raises
    // pointerDowns but not clicks.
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
            // The committed text takes the composition's place; left in, it would be drawn a
            // second time by typed + composing.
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
        // The colour follows the parity of the clicks: blue at 0 and 2, green at 1 and 3, so the
        // screenshot after three clicks should show green.
        c.push_back(FillRectCommand{
            button, clicks % 2 ? Color{40, 160, 90, 255} : Color{50, 100, 200, 255}, 24});
        const std::string label = "点了 " + std::to_string(clicks) + " 次";
        // Measured with the metrics passed in, so the label stays centred as the number changes. A
        // width of 120 would put it at x = 160 + (400 - 120) / 2 = 300.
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
        // The clip spans y 650 to 720 while the 72 high text starts at 640, so its top is cut. It
        // has to be popped before the field, which starts at y 800 and lies wholly outside it.
        c.push_back(PushClipCommand{{40, 650, 640, 70}});
        c.push_back(TextCommand{{40, 640}, "剪裁：这行字只露出一半", 72, {255, 220, 120, 255}});
        c.push_back(PopClipCommand{});
        c.push_back(FillRectCommand{field, {250, 250, 250, 255}, 10});
        c.push_back(TextCommand{{56, 818}, typed + composing, 40, {20, 20, 20, 255}});
        c.push_back(TextCommand{{40, 960}, "半透明遮罩下的文字", 40, {255, 255, 255, 255}});
        // Comes after the text at y 960 on purpose: commands are painted in order, and the
        // half-transparent yellow must blend over the letters.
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
        if (Backend* backend = Engine::Current().GetBackend())
            backend->SetTextInputArea(Rect{field.x, field.y + 10, 2, field.h - 20});
    }
    void Update() override
    {
        // Control counts while held, Q only on its press, so one chord asks for one picture; main
        // expects exactly one.
        if (Input::GetKey(Key::LeftControl) && Input::GetKeyDown(Key::Q)) {
            Engine::Current().RequestScreenshot(shotName);
            ++screenshots;
        }
    }
    int screenshots = 0;
};

// Runs the command through the shell and returns its standard output without trailing newlines and
// spaces. A command that cannot start or prints nothing gives an empty string; the exit status is
// not reported.
std::string Output(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

void Pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The time limit keeps a stuck xdotool from blocking the player thread. Play does not look at the
// result: a click or key that got lost shows up in main's counts.
bool Xdo(const std::string& args)
{
    return std::system(("timeout 10 xdotool " + args).c_str()) == 0;
}

// Set by the main thread and polled by the player thread, hence atomic.
std::atomic<bool> loopEnded = false;

// The player, from outside the process.
void Play(const fs::path& shot, std::vector<std::string>& problems)
{
    // xdotool cannot match a Chinese title on this X server's encoding, so the window is
    // found by its process and its title read back.
    const std::string window = Output("timeout 20 xdotool search --sync --onlyvisible --pid " +
                                      std::to_string(getpid()) + " | head -n 1");
    if (window.empty()) {
        problems.push_back("the window never appeared");
        // Main is inside RunWindowed and joins this thread only after it returns, so the loop has
        // to be told to end. SDL allows pushing events from another thread.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return;
    }
    const std::string title = Output("xdotool getwindowname " + window);
    if (title != "四十天") problems.push_back("the window is titled \"" + title + "\"");
    Pause(300);
    // The typing and the Control+Q below name no window, so they go to whichever one has the
    // focus.
    Xdo("windowfocus " + window);
    Pause(200);
    const std::string centre = std::to_string(static_cast<int>(button.Center().x)) + " " +
                               std::to_string(static_cast<int>(button.Center().y));
    for (int i = 0; i < 3; ++i) {
        Xdo("mousemove --window " + window + " " + centre + " click 1");
        Pause(150);
    }
    Xdo("type --delay 40 abc");
    Pause(200);
    Xdo("key ctrl+q");
    // Polls for at most 100 x 100 ms, about ten seconds.
    for (int i = 0; i < 100 && !fs::exists(shot); ++i)
        Pause(100);
    if (!fs::exists(shot)) problems.push_back("Control+Q wrote no screenshot");
    // The file can be seen before all of it is written; this leaves time for the rest before the
    // window is closed.
    Pause(200);
    if (!SendCloseRequest(std::stoul(window))) problems.push_back("cannot ask the window to close");
    // A window that ignores the close button would hang the test: give up after a while.
    for (int i = 0; i < 100 && !loopEnded; ++i)
        Pause(100);
    if (!loopEnded) {
        problems.push_back("the window did not close when asked to");
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

// The fraction of pixels that differ by more than a rounding step, and the worst one.
std::pair<double, int> Compare(SDL_Surface& a, SDL_Surface& b)
{
    // Whatever format the PNGs were loaded in, both become four bytes a pixel in the order R, G,
    // B, A, which the loops below index directly.
    SDL_Surface* x = SDL_ConvertSurfaceFormat(&a, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* y = SDL_ConvertSurfaceFormat(&b, SDL_PIXELFORMAT_RGBA32, 0);
    long differing = 0;
    int worst = 0;
    // Walks both pictures by the size of the first, so the sizes must be equal; main checks that
    // before calling. Rows are stepped by pitch because they may be padded.
    for (int row = 0; row < x->h; ++row) {
        const auto* p = static_cast<const uint8_t*>(x->pixels) + row * x->pitch;
        const auto* q = static_cast<const uint8_t*>(y->pixels) + row * y->pitch;
        for (int i = 0; i < x->w * 4; i += 4) {
            int d = 0;
            // Takes the largest difference among red, green and blue; alpha is left out. (50, 100,
            // 200) against (52, 97, 200) gives 3, which counts as differing, while 2 would not.
            for (int k = 0; k < 3; ++k)
                d = std::max(d, std::abs(p[i + k] - q[i + k]));
            worst = std::max(worst, d);
            if (d > 2) ++differing;
        }
    }
    const double fraction = static_cast<double>(differing) / (static_cast<double>(x->w) * x->h);
    SDL_FreeSurface(x);
    SDL_FreeSurface(y);
    return {fraction, worst};
}

// Writes a 64x64 board of 8 pixel squares, blue where x + y is even, so the top left one is blue.
// Main calls it before the engine is built on that resource folder.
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
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

// Collects instead of stopping, so one run reports everything that went wrong.
void Check(bool ok, const std::string& problem, std::vector<std::string>& problems)
{
    if (!ok) problems.push_back(problem);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: window_test_app DATA_DIR\n";
        return 2;
    }
    const fs::path data = argv[1];
    MakeChecker(data / "resources" / "Pictures" / "checker.png");

    std::vector<std::string> problems;
    Scene scene;
    Engine engine({data, {data / "resources"}, 1});
    auto& probeObject = engine.GetWorld().CreateObject("Probe");
    auto& probe = probeObject.AddComponent<ShortcutProbe>();
    engine.GetWorld().Awaken(probeObject);
    // Both hooks hold references to locals of main, which outlive the window loop. Each frame is
    // rebuilt from the scene's current state.
    engine.Hooks().draw = [&](DrawList& frame) { frame = scene.Draw(engine.Metrics()); };
    engine.Hooks().input = [&](const PlatformEvent& e) { scene.OnInput(e); };

    WindowOptions options;
    options.width = 720;
    options.height = 1280;
    // A remembered size would break the fixed click position and the 720x1280 check on the
    // screenshot.
    options.rememberGeometry = false;
    options.renderer = RendererChoice::Software;
    options.audio = false;
    int64_t presented = 0;
    options.afterPresent = [&](const RenderStats&) { ++presented; };

    const fs::path shot = data / shotName;
    // Started first because RunWindowed keeps this thread until the window closes; the player
    // waits for the window by itself. std::ref is needed since std::thread copies its arguments.
    std::thread player(Play, shot, std::ref(problems));
    const int status = RunWindowed(engine, options);
    // Must come before the join: the player polls it after asking for the close, and would
    // otherwise wait its ten seconds out and report a window that did not close.
    loopEnded = true;
    // From here on only this thread touches `problems`, so the list needs no lock.
    player.join();

    Check(status == 0, "the window loop failed", problems);
    Check(presented >= 2, "the window presented " + std::to_string(presented) + " frames",
          problems);
    Check(scene.clicks == 3, "3 clicks on the button counted as " + std::to_string(scene.clicks),
          problems);
    Check(scene.pointerDowns == 3,
          "3 clicks arrived as " + std::to_string(scene.pointerDowns) + " presses", problems);
    // Also shows that the Q of Control+Q did not arrive as text.
    Check(scene.typed == "abc", "typing abc (then Control+Q) gave \"" + scene.typed + "\"",
          problems);
    Check(probe.screenshots == 1,
          "Control+Q was seen " + std::to_string(probe.screenshots) + " times", problems);
    Check(engine.QuitRequested(), "closing the window did not quit the engine", problems);

    if (SDL_Surface* picture = IMG_Load(shot.c_str())) {
        Check(picture->w == 720 && picture->h == 1280,
              "the screenshot is " + std::to_string(picture->w) + "x" + std::to_string(picture->h),
              problems);
        // The same picture drawn off screen: the window must have shown exactly that.
        OffscreenBackend offscreen(engine.GetResources());
        // The player sends only the close request after the screenshot, so the scene still holds
        // the three clicks and "abc" that the picture shows.
        offscreen.Present(scene.Draw(offscreen.Metrics()));
        const fs::path reference = data / "offscreen.png";
        offscreen.SaveScreenshot(reference);
        if (SDL_Surface* expected = IMG_Load(reference.c_str())) {
            if (picture->w == expected->w && picture->h == expected->h) {
                const auto [fraction, worst] = Compare(*picture, *expected);
                std::cout << "screenshot vs off-screen: " << fraction * 100
                          << "% of pixels differ, worst " << worst << "\n";
                // Of 720 x 1280 = 921600 pixels, up to 921 may differ; 922 fail the check.
                Check(fraction < 0.001, "the screenshot differs from the off-screen picture",
                      problems);
            }
            SDL_FreeSurface(expected);
        }
        SDL_FreeSurface(picture);
    }

    for (const auto& p : problems)
        std::cerr << "FAILED: " << p << "\n";
    return problems.empty() ? 0 : 1;
}
