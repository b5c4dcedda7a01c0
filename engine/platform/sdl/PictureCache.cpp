/*
 * Turns picture resources into SDL textures and keeps them in two maps, one for plain pictures by
 * path and one for rounded variants by path, size and radius. Both routes read the file through
 * LoadSurface; Load uploads it as it is, while MakeRounded first stretches it on the CPU and thins
 * the alpha at the corners. Failures are stored as null textures, so a missing file is not
 * searched for again while its entry lasts. The cache owns the textures it returns, and Clear must
 * run while the renderer still exists.
 */
#include "engine/platform/sdl/PictureCache.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/CornerCache.h"
#include "engine/platform/sdl/PngReader.h"
#include "engine/platform/sdl/SdlError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

SDL_Texture* PictureCache::Get(const std::string& path)
{
    if (auto it = pictures.find(path); it != pictures.end()) return it->second;
    SDL_Texture* texture = Load(path);
    pictures.emplace(path, texture);
    return texture;
}

SDL_Surface* PictureCache::LoadSurface(const std::string& path)
{
    const auto file = resources.Find(path, {".png"});
    if (!file) {
        LogWarning("no picture resource " + path);
        return nullptr;
    }
    std::string error;
    SDL_Surface* surface = ReadPng(*file, error);
    if (!surface) LogWarning("cannot read the picture " + file->string() + ": " + error);
    return surface;
}

SDL_Texture* PictureCache::Load(const std::string& path)
{
    SDL_Surface* surface = LoadSurface(path);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(&renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        LogWarning(SdlError("cannot make a texture for the picture " + path));
        return nullptr;
    }
    ++stats.picturesLoaded;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Pictures are stretched to their rectangles; text never is.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SDL_Texture* PictureCache::Rounded(const std::string& path, int width, int height, int radius)
{
    if (width <= 0 || height <= 0) return nullptr;
    // For "card" at 200 x 100 with radius 12 the key is the path, the separator byte, then
    // "200x100r12". The radius is the one asked for, before MakeRounded caps it.
    const std::string key = path + '\x1f' + std::to_string(width) + 'x' + std::to_string(height) +
                            'r' + std::to_string(radius);
    if (auto it = rounded.find(key); it != rounded.end()) return it->second;
    // A full map is dropped whole, as no order of use is kept. This destroys textures returned
    // earlier, so a caller must not hold one across another call to Rounded.
    if (rounded.size() >= MaxRounded) {
        for (auto& [k, texture] : rounded)
            if (texture) SDL_DestroyTexture(texture);
        rounded.clear();
    }
    SDL_Texture* texture = MakeRounded(path, width, height, radius);
    rounded.emplace(key, texture);
    return texture;
}

SDL_Texture* PictureCache::MakeRounded(const std::string& path, int width, int height, int radius)
{
    SDL_Surface* loaded = LoadSurface(path);
    if (!loaded) return nullptr;
    // The stretch needs both surfaces in the same 32-bit format, and the loop below needs alpha in
    // the top byte.
    SDL_Surface* source = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    SDL_Surface* sized =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = nullptr;
    if (source && sized && SDL_SoftStretchLinear(source, nullptr, sized, nullptr) == 0) {
        // Capped at half the shorter side so that corners cannot overlap: 80 x 40 with radius 30
        // gets min(30, 40, 20) = 20.
        radius = std::min({radius, width / 2, height / 2});
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(sized->pixels) +
                                                    y * sized->pitch);
            for (int x = 0; x < width; ++x) {
                const float cover = CornerCache::Coverage(x, y, width, height, radius);
                if (cover >= 1) continue;
                // Scales the alpha the picture already has, so its transparent parts stay
                // transparent, and rounds to nearest: alpha 255 at cover 0.5 gives 127.5 + 0.5 =
                // 128. The colour bits stay as they are because SDL's blend mode multiplies by
                // alpha itself.
                const auto alpha =
                    static_cast<uint32_t>(static_cast<float>(row[x] >> 24) * cover + 0.5f);
                row[x] = (row[x] & 0x00FFFFFFu) | (alpha << 24);
            }
        }
        texture = SDL_CreateTextureFromSurface(&renderer, sized);
    }
    if (!texture)
        LogWarning(SdlError("cannot make a rounded picture of " + path));
    else {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Made at its size and copied as it is, but stretched while its subtree is scaled.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    // SDL_FreeSurface ignores null, so this also serves when the conversion or the allocation
    // failed.
    SDL_FreeSurface(source);
    SDL_FreeSurface(sized);
    return texture;
}

void PictureCache::Clear()
{
    for (auto& [path, texture] : pictures)
        if (texture) SDL_DestroyTexture(texture);
    pictures.clear();
    for (auto& [key, texture] : rounded)
        if (texture) SDL_DestroyTexture(texture);
    rounded.clear();
}

} // namespace engine
