/*
 * Takes the engine's pending screenshot requests and has a backend save each one, first drawing
 * and presenting a frame when the runner has none of its own.
 */
#include "engine/render/ScreenshotRequests.h"

#include <filesystem>
#include <vector>

namespace engine {

namespace {

void Write(Engine& engine, Backend& backend, const std::vector<std::filesystem::path>& files)
{
    for (const auto& file : files)
        backend.SaveScreenshot(file.is_absolute() ? file : engine.GetDataDir() / file);
}

} // namespace

void WriteRequestedScreenshots(Engine& engine, Backend& backend)
{
    Write(engine, backend, engine.TakeScreenshotRequests());
}

void DrawRequestedScreenshots(Engine& engine)
{
    const std::vector<std::filesystem::path> files = engine.TakeScreenshotRequests();
    if (files.empty()) return;
    Backend& backend = engine.GetBackend();
    // One frame serves all the files, and it is presented before the first is saved.
    if (backend.DrawsPictures()) {
        DrawList frame;
        engine.Draw(frame);
        backend.Present(frame);
    }
    Write(engine, backend, files);
}

} // namespace engine
