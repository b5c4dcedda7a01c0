#include "engine/render/ScreenshotRequests.h"

#include "engine/core/Log.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;

// The folders of a relative name are made beneath the data folder and must be folders of
// it: a symlink planted at "Screenshots" would send the picture anywhere the player can
// write, as the save's own writes refuse to be sent.
bool MakeFoldersBeneath(const fs::path& root, const fs::path& folders)
{
    fs::path at = root;
    for (const fs::path& part : folders) {
        at /= part;
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(at, ec);
        if (status.type() == fs::file_type::not_found) {
            fs::create_directory(at, ec);
            if (!ec) continue;
            LogError("cannot create the folder " + at.string() + ": " + ec.message());
            return false;
        }
        if (status.type() != fs::file_type::directory) {
            LogError("no screenshot is written into " + at.string() +
                     ": it is not a folder of the data folder");
            return false;
        }
    }
    return true;
}

// A screenshot that cannot be written has been logged by the backend; the others of the
// frame are still written, so each result is left.
void Write(Engine& engine, Backend& backend, const std::vector<fs::path>& files)
{
    for (const auto& file : files) {
        if (file.is_absolute()) {
            (void)backend.SaveScreenshot(file);
        } else if (const fs::path normal = file.lexically_normal();
                   normal.empty() || *normal.begin() == "..") {
            LogError("no screenshot is written outside the data folder: " + file.string());
        } else if (MakeFoldersBeneath(engine.GetDataDir(), file.parent_path())) {
            (void)backend.SaveScreenshot(engine.GetDataDir() / file);
        }
    }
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
