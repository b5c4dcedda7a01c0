#pragma once

#include <cstdint>

namespace engine {

// Counters of what the renderer did, for tests and benchmarks: an unchanged frame should
// rasterise no text and load no picture.
struct RenderStats {
    int64_t framesDrawn = 0;
    int64_t framesSkipped = 0;  // identical to the one already shown
    int64_t textRasterised = 0; // runs turned into textures
    int64_t textEvicted = 0;
    int64_t picturesLoaded = 0;
    // What the text cache holds after the last frame: runs and their pixels' bytes.
    int64_t textCachedRuns = 0;
    int64_t textCachedBytes = 0;
};

} // namespace engine
