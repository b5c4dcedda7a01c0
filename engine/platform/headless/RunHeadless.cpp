#include "engine/platform/headless/RunHeadless.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/ScreenshotRequests.h"
#include "engine/testing/ScriptDriver.h"

#include <exception>
#include <iostream>

namespace engine {

namespace {

// A script may take screenshots: it draws through the off-screen renderer when there is one.
std::unique_ptr<Backend> PictureBackend(const HeadlessOptions& options)
{
    if (!options.pictures) return nullptr;
    try {
        return options.pictures();
    } catch (const std::exception& e) {
        LogWarning(std::string(e.what()) + "; screenshots are not available");
        return nullptr;
    }
}

int RunScript(Engine& engine, const HeadlessOptions& options)
{
    ScriptDriver driver(engine, options.host, std::cout);
    if (driver.RunFile(options.script)) return 0;
    std::cout.flush();
    std::cerr << Utf8::Printable(driver.Failure()) << std::endl;
    return 1;
}

void RunFrames(Engine& engine, std::optional<int64_t> frames)
{
    for (int64_t frame = 0; !engine.QuitRequested() && (!frames || frame < *frames); ++frame) {
        engine.Step(Time::FrameSeconds);
        DrawRequestedScreenshots(engine);
    }
}

} // namespace

int RunHeadless(Engine& engine, const HeadlessOptions& options)
{
    int status = 0;
    const std::unique_ptr<Backend> pictures =
        options.script.empty() ? nullptr : PictureBackend(options);
    if (pictures) engine.SetBackend(pictures.get());
    if (options.script.empty())
        RunFrames(engine, options.frames);
    else
        status = RunScript(engine, options);
    // The game's quit hooks may still draw or measure text: the renderer goes after them.
    engine.Shutdown();
    engine.SetBackend(nullptr);
    return status;
}

} // namespace engine
