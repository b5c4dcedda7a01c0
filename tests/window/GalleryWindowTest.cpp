// The real window under X on the UI's widget gallery (UIPrefabs/Test/WidgetGallery):
// every widget kind with Chinese text, played with xdotool as a player would: the button
// clicked, a toggle switched, the slider moved, a name typed into the input field, a fade
// run to its end, Control+Q for a screenshot and the close button. The widgets' own texts
// say what they received. Exit 0 when everything held, 1 with the reasons otherwise.

#include "WindowTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/sdl/RunWindowed.h"
#include "engine/resources/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <atomic>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace engine;
using window_test::Check;
namespace fs = std::filesystem;

const fs::path shotName = "Screenshots/gallery.png";
std::atomic<bool> shown = false;
std::atomic<bool> loopEnded = false;

// What the probe saw, kept outside the scene: the engine destroys its objects when the
// window loop ends, before the checks read this.
struct Seen {
    std::map<std::string, std::string> said;
    int screenshots = 0;
};

// Asks for the screenshot on left Control with Q, as the game's device keys do, and keeps
// what the widgets' texts said when the application quit.
class Probe : public Component {
public:
    void Update() override
    {
        if (Input::GetKey(Key::LeftControl) && Input::GetKeyDown(Key::Q)) {
            Engine::Current().RequestScreenshot(shotName);
            ++seen->screenshots;
            copyFrame = true;
        }
    }
    void OnApplicationQuit() override
    {
        for (const auto& [name, text] : watched)
            seen->said[name] = text->GetText();
    }

    std::map<std::string, Text*> watched;
    Seen* seen = nullptr;
    bool copyFrame = false;
};

struct Targets {
    Vec2 button, toggleB, sliderEnd, input, fade;
};

void Play(const Targets& at, const fs::path& shot, std::vector<std::string>& problems)
{
    window_test::Player player(problems);
    if (!player.FindWindow(shown)) return;
    player.Click(at.button);
    player.Click(at.button);
    player.Click(at.toggleB);
    player.Click(at.sliderEnd);
    player.Click(at.input);
    player.Type("abc");
    player.Click(at.fade);
    player.Pause(1600); // the fade takes a second of game time, which is wall time here
    player.Key("ctrl+q");
    if (!player.WaitForFile(shot, 10)) problems.push_back("Control+Q wrote no screenshot");
    player.Pause(200);
    player.Close(loopEnded);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: gallery_window_test DATA_DIR RESOURCES\n";
        return 2;
    }
    window_test::Guard(60);
    const fs::path data = argv[1];
    std::vector<std::string> problems;
    Engine engine({data, {argv[2]}, 1});
    World& world = engine.GetWorld();
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    Seen seen;
    Probe& probe = canvas.AddComponent<Probe>();
    probe.seen = &seen;
    world.Awaken(canvas);
    const auto prefab = LoadAsset<Prefab>("UIPrefabs/Test/WidgetGallery");
    if (!prefab || !prefab->Instantiate(canvas)) {
        std::cerr << "FAILED: cannot build UIPrefabs/Test/WidgetGallery\n";
        return 1;
    }
    EventSystem& events = engine.Service<EventSystem>();
    events.Install();
    events.Layout();
    auto centre = [&](const char* name) {
        return RectTransform::ScreenRect(*canvas.FindDescendant(name)).Center();
    };
    const Rect slider = RectTransform::ScreenRect(*canvas.FindDescendant("Slider"));
    const Targets at{centre("Button"),
                     centre("ToggleB"),
                     {slider.x + slider.w - 4, slider.Center().y},
                     centre("Input"),
                     centre("FadeButton")};
    for (const char* name : {"ClickCount", "ToggleLog", "SliderValue", "InputEcho", "FadeState"})
        probe.watched[name] = canvas.FindDescendant(name)->GetComponent<Text>();

    // The frame the screenshot shows, kept to be drawn again off screen.
    DrawList shotFrame;
    auto uiDraw = engine.GetHooks().draw;
    engine.GetHooks().draw = [&, uiDraw](DrawList& frame) {
        uiDraw(frame);
        if (std::exchange(probe.copyFrame, false)) shotFrame = frame;
    };

    WindowOptions options;
    options.width = 720;
    options.height = 1280;
    options.rememberGeometry = false;
    options.renderer = RendererChoice::Software;
    options.audio = false;
    options.afterPresent = [](const RenderStats&) { shown = true; };
    const fs::path shot = data / shotName;
    std::thread player(Play, at, shot, std::ref(problems));
    const int status = RunWindowed(engine, options);
    loopEnded = true;
    player.join();
    window_test::Step("checking what the window did");

    auto& said = seen.said;
    Check(status == 0, "the window loop failed", problems);
    Check(said["ClickCount"] == "点击 2 次", "two clicks on the button: " + said["ClickCount"],
          problems);
    Check(said["ToggleLog"].find("B:on") != std::string::npos, "toggle B: " + said["ToggleLog"],
          problems);
    Check(said["SliderValue"] == "数量 10", "the slider at its end: " + said["SliderValue"],
          problems);
    Check(said["InputEcho"] == "abc", "typed abc then Control+Q: \"" + said["InputEcho"] + "\"",
          problems);
    Check(said["FadeState"] == "淡出完成", "the fade: " + said["FadeState"], problems);
    Check(seen.screenshots == 1, "Control+Q seen " + std::to_string(seen.screenshots) + " times",
          problems);
    Check(engine.QuitRequested(), "closing the window did not quit the engine", problems);
    window_test::CompareWithOffscreen(shot, shotFrame, engine.GetResources(),
                                      data / "offscreen.png", problems);
    return window_test::Report(problems);
}
