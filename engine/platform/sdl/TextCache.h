#pragma once

#include "engine/core/Math.h"
#include "engine/platform/sdl/FontLibrary.h"
#include "engine/platform/sdl/RenderStats.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

// Rendered runs of text as textures, by (text, pixel size, colour), so a frame whose text
// did not change rasterises nothing. SDL_ttf keeps only a few hundred glyphs a font, which
// one screen of Chinese overflows, so caching glyphs alone would not be enough.
// Alpha is not part of the key: fading text reuses its texture with an alpha modulation.
class TextCache {
public:
    struct Run {
        SDL_Texture* texture = nullptr; // none for empty or unrenderable text
        int w = 0;
        int h = 0;
    };

    TextCache(SDL_Renderer& renderer, FontLibrary& fonts, RenderStats& stats)
        : renderer(renderer), fonts(fonts), stats(stats)
    {
    }
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache() { Clear(); }

    const Run& Get(const std::string& utf8, int pixels, Color color);
    // After each frame: drops the least recently used runs once over budget, never one
    // used in the frame just drawn.
    void EndFrame();
    // The renderer lost its textures (device reset).
    void Clear();
    size_t Bytes() const { return bytes; }
    size_t Size() const { return runs.size(); }

private:
    struct Entry {
        Run run;
        int64_t lastUsed = 0;
    };

    // About what one whole game's screens rasterise (3.4 MiB): a game keeps what it shows
    // again, and game after game, each with its own prices and reports, the cache stays
    // at a game's worth instead of filling a larger budget with runs never drawn again.
    static constexpr size_t BudgetBytes = 4u << 20;

    Run Rasterise(const std::string& utf8, int pixels, Color color);

    SDL_Renderer& renderer;
    FontLibrary& fonts;
    RenderStats& stats;
    std::unordered_map<std::string, Entry> runs;
    size_t bytes = 0;
    int64_t frame = 0;
};

} // namespace engine
