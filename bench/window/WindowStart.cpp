// The engine's window on the main-screen frame, for start-up time, idle CPU and memory.
//
//   window_start                 prints "presented <ns>" (CLOCK_REALTIME) at the first
//                                presented frame, then quits
//   window_start --idle SECONDS  stays open and idle that long, then quits
//   window_start --auto          the first, with the game's automatic renderer choice
//
// Run through measure.sh, which starts it under Xvfb and compares it with window_peer.

#include "MainScreenFrame.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/sdl/RunWindowed.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

using namespace engine;

// Quits when its delayed call comes due: the only thing the idle loop wakes for.
class QuitLater : public Component {
public:
    QuitLater()
    {
        ExposeMethod("Quit", [] { Engine::Current().RequestQuit(); });
    }
};

long long RealtimeNs()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

} // namespace

int main(int argc, char** argv)
{
    const double idle = argc == 3 && std::string(argv[1]) == "--idle" ? std::atof(argv[2]) : 0;
    const bool automatic = argc == 2 && std::string(argv[1]) == "--auto";
    const auto root = std::filesystem::temp_directory_path() / "fortydays-window-bench";
    fortydays_bench::MakeIcon(root);
    Engine engine({root, {root}, 1});
    const DrawList frame = fortydays_bench::MainScreenFrame(0);
    engine.GetHooks().draw = [&](DrawList& out) { out = frame; };
    WindowOptions options;
    options.rememberGeometry = false;
    options.renderer = automatic ? RendererChoice::Auto : RendererChoice::Software;
    if (idle > 0) {
        auto& object = engine.GetWorld().CreateObject("Quit");
        auto& quit = object.AddComponent<QuitLater>();
        engine.GetWorld().Awaken(object);
        engine.GetWorld().ScheduleInvoke(quit, "Quit", idle);
    } else {
        options.afterPresent = [&](const RenderStats&) {
            std::printf("presented %lld\n", RealtimeNs());
            std::fflush(stdout);
            engine.RequestQuit();
        };
    }
    return RunWindowed(engine, options);
}
