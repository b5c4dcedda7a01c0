#include "engine/render/ScreenshotRequests.h"

namespace engine {

void WriteRequestedScreenshots(Engine& engine, Backend& backend)
{
    for (const auto& file : engine.TakeScreenshotRequests())
        backend.SaveScreenshot(file.is_absolute() ? file : engine.GetDataDir() / file);
}

} // namespace engine
