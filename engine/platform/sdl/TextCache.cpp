/*
 * Keeps rendered text runs as textures and trims them between frames. Get rasterises on a miss and
 * stamps the entry with the current frame number; EndFrame evicts by that stamp when over budget,
 * publishes the totals and advances the number. Call EndFrame once after each frame, or the stamps
 * cannot tell old runs from current ones. A run counts as w * h * 4 bytes, and Get and EndFrame
 * must use the same sum.
 */
#include "engine/platform/sdl/TextCache.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlError.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Size and colour fill a fixed number of bytes at the front, so the text can follow without a
// separator and still give a distinct key.
std::string KeyOf(const std::string& utf8, int pixels, Color color)
{
    std::string key;
    key.reserve(utf8.size() + 8);
    key.append(reinterpret_cast<const char*>(&pixels), sizeof pixels);
    key.push_back(static_cast<char>(color.r));
    key.push_back(static_cast<char>(color.g));
    key.push_back(static_cast<char>(color.b));
    key += utf8;
    return key;
}

} // namespace

const TextCache::Run& TextCache::Get(const std::string& utf8, int pixels, Color color)
{
    auto key = KeyOf(utf8, pixels, color);
    auto it = runs.find(key);
    if (it == runs.end()) {
        // A failed run is stored too, with no texture and zero size, so it is tried and logged
        // once while its entry lasts.
        Entry entry{Rasterise(utf8, pixels, color), frame};
        bytes += static_cast<size_t>(entry.run.w) * entry.run.h * 4;
        it = runs.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame;
    // References into an unordered_map survive rehashing, so this one holds until its entry is
    // evicted or cleared.
    return it->second.run;
}

TextCache::Run TextCache::Rasterise(const std::string& utf8, int pixels, Color color)
{
    if (utf8.empty()) return {};
    ++stats.textRasterised;
    const SDL_Color fg{color.r, color.g, color.b, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(&fonts.At(pixels), utf8.c_str(), fg);
    if (!surface) {
        LogWarning(SdlError("cannot render the text \"" + utf8 + "\""));
        return {};
    }
    Run run{SDL_CreateTextureFromSurface(&renderer, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!run.texture) {
        LogWarning(SdlError("cannot make a texture for the text \"" + utf8 + "\""));
        return {};
    }
    SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
    // Stretched only while its subtree is scaled (PushScaleCommand), where nearest pixels
    // would drop whole rows of a stroke; a copy at its own size is the same either way.
    SDL_SetTextureScaleMode(run.texture, SDL_ScaleModeLinear);
    return run;
}

void TextCache::EndFrame()
{
    if (bytes > BudgetBytes) {
        std::vector<std::pair<int64_t, std::string>> byAge;
        // Runs used in the current frame are left out, so the cache can stay over budget when one
        // frame alone needs more.
        for (const auto& [key, entry] : runs)
            if (entry.lastUsed < frame) byAge.emplace_back(entry.lastUsed, key);
        std::sort(byAge.begin(), byAge.end());
        for (const auto& [age, key] : byAge) {
            // Going down to half leaves room before the next eviction: once past 8 MiB, the oldest
            // runs go until at most 4 MiB remain.
            if (bytes <= BudgetBytes / 2) break;
            auto it = runs.find(key);
            bytes -= static_cast<size_t>(it->second.run.w) * it->second.run.h * 4;
            if (it->second.run.texture) SDL_DestroyTexture(it->second.run.texture);
            runs.erase(it);
            ++stats.textEvicted;
        }
    }
    stats.textCachedRuns = static_cast<int64_t>(runs.size());
    stats.textCachedBytes = static_cast<int64_t>(bytes);
    ++frame;
}

void TextCache::Clear()
{
    for (auto& [key, entry] : runs)
        if (entry.run.texture) SDL_DestroyTexture(entry.run.texture);
    runs.clear();
    bytes = 0;
}

} // namespace engine
