/*
 * Draws each disc on the CPU, uploads it as a texture and keeps it by radius, so a radius is
 * normally built once. The cache owns the textures: a pointer from Get is valid only until Clear
 * or destruction.
 */
#include "engine/platform/sdl/CornerCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

SDL_Texture* CornerCache::Get(int radius)
{
    if (auto it = discs.find(radius); it != discs.end()) return it->second;
    SDL_Texture* disc = Make(radius);
    // A failed build is stored too, so that radius stays null without another attempt until Clear.
    discs.emplace(radius, disc);
    return disc;
}

void CornerCache::Clear()
{
    for (auto& [radius, disc] : discs)
        if (disc) SDL_DestroyTexture(disc);
    discs.clear();
}

float CornerCache::Coverage(int x, int y, int width, int height, int radius)
{
    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
    const float r = static_cast<float>(radius);
    // Measures from the nearest corner centre; between the corners the distance is 0 and coverage
    // is 1. The radius must not exceed half of either side, or the clamp bounds cross. With radius
    // 4 in an 8 x 8 square, pixel (0, 1) is about 4.30 away, giving 4.5 - 4.30 = 0.20.
    const float cx = std::clamp(px, r, static_cast<float>(width) - r);
    const float cy = std::clamp(py, r, static_cast<float>(height) - r);
    return std::clamp(r + 0.5f - std::hypot(px - cx, py - cy), 0.0f, 1.0f);
}

SDL_Texture* CornerCache::Make(int radius)
{
    const int size = 2 * radius;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                y * surface->pitch);
        for (int x = 0; x < size; ++x) {
            const auto alpha =
                static_cast<uint32_t>(Coverage(x, y, size, size, radius) * 255 + 0.5f);
            row[x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    SDL_Texture* disc = SDL_CreateTextureFromSurface(&renderer, surface);
    SDL_FreeSurface(surface);
    if (disc) SDL_SetTextureBlendMode(disc, SDL_BLENDMODE_BLEND);
    return disc;
}

} // namespace engine
