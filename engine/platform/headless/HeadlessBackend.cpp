/*
 * Turns a screenshot request into a logged warning that names the file, then reports failure.
 */
#include "engine/platform/headless/HeadlessBackend.h"

#include "engine/core/Log.h"

namespace engine {

bool HeadlessBackend::SaveScreenshot(const std::filesystem::path& file)
{
    LogWarning("cannot write " + file.string() + ": this headless run draws no pictures");
    return false;
}

} // namespace engine
