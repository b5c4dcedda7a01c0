#pragma once

#include "engine/platform/sdl/RenderStats.h"
#include "engine/resources/Resources.h"

#include <SDL.h>

#include <string>
#include <unordered_map>

namespace engine {

// Picture resources (".png") as textures, loaded on first use and kept: the game has a
// few dozen small pictures. A missing picture is reported once and then drawn as nothing.
class PictureCache {
public:
    PictureCache(SDL_Renderer& renderer, const Resources& resources, RenderStats& stats)
        : renderer(renderer), resources(resources), stats(stats)
    {
    }
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;
    ~PictureCache() { Clear(); }

    // None when the picture cannot be loaded.
    SDL_Texture* Get(const std::string& path);
    // The picture stretched to `width` x `height` pixels with corners of `radius` pixels
    // cut out smoothly through its alpha; made once per size.
    SDL_Texture* Rounded(const std::string& path, int width, int height, int radius);
    void Clear();

private:
    SDL_Surface* LoadSurface(const std::string& path);
    SDL_Texture* Load(const std::string& path);
    SDL_Texture* MakeRounded(const std::string& path, int width, int height, int radius);

    // Sizes change with the window; a few dozen rounded variants are plenty.
    static constexpr size_t MaxRounded = 64;

    SDL_Renderer& renderer;
    const Resources& resources;
    RenderStats& stats;
    std::unordered_map<std::string, SDL_Texture*> pictures;
    std::unordered_map<std::string, SDL_Texture*> rounded; // by path and pixel sizes
};

} // namespace engine
