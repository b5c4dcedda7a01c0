#pragma once

#include <SDL.h>

#include <map>

namespace engine {

// White discs with smooth edges, one per corner radius in pixels, whose quarters are the
// corners of rounded rectangles; tinted through the texture's colour and alpha.
class CornerCache {
public:
    explicit CornerCache(SDL_Renderer& renderer) : renderer(renderer) {}
    CornerCache(const CornerCache&) = delete;
    CornerCache& operator=(const CornerCache&) = delete;
    ~CornerCache() { Clear(); }

    // A 2r x 2r disc; none if the renderer refuses.
    SDL_Texture* Get(int radius);
    void Clear();

    // How much of the pixel at (x, y) of a `width` x `height` rectangle with corners of
    // `radius` lies inside it, 0 to 1. Rounded pictures cut their corners with it too.
    static float Coverage(int x, int y, int width, int height, int radius);

private:
    SDL_Texture* Make(int radius);

    SDL_Renderer& renderer;
    std::map<int, SDL_Texture*> discs;
};

} // namespace engine
