#pragma once

#include "engine/core/Engine.h"

namespace engine {

// Writes the screenshots asked for during the frame just presented. Relative names (the
// game asks for "Screenshots/screenshot_....png") are taken under the data directory.
void WriteRequestedScreenshots(Engine& engine, Backend& backend);

} // namespace engine
