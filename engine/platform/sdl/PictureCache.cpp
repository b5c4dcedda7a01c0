#include "engine/platform/sdl/PictureCache.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlError.h"

#include <SDL_image.h>

namespace engine {

SDL_Texture* PictureCache::Get(const std::string& path)
{
    if (auto it = pictures.find(path); it != pictures.end()) return it->second;
    SDL_Texture* texture = Load(path);
    pictures.emplace(path, texture);
    return texture;
}

SDL_Texture* PictureCache::Load(const std::string& path)
{
    const auto file = resources.Find(path, {".png"});
    if (!file) {
        LogWarning("no picture resource " + path);
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(file->c_str());
    if (!surface) {
        LogWarning(SdlError("cannot read the picture " + file->string()));
        return nullptr;
    }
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

void PictureCache::Clear()
{
    for (auto& [path, texture] : pictures)
        if (texture) SDL_DestroyTexture(texture);
    pictures.clear();
}

} // namespace engine
