/*
 * Decodes a PNG with libpng's simplified API in two steps: the header gives the size for a new
 * surface, then the pixels are decoded straight into that surface's memory.
 */
#include "engine/platform/sdl/PngReader.h"

#include <png.h>

namespace engine {

SDL_Surface* ReadPng(const std::filesystem::path& file, std::string& error)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = image.message;
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                       static_cast<int>(image.height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        // libpng holds its read state from a successful begin until finish, which releases it even
        // on failure; leaving in between has to free it here.
        png_image_free(&image);
        error = SDL_GetError();
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        error = image.message;
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

} // namespace engine
