/*
 * Saves a surface as a PNG by encoding it to a temporary file and renaming that over the target
 * once it is complete. WriteRgba does the encoding and returns a reason, empty on success;
 * WritePng prepares the folder, logs the reason and removes the temporary file if writing or
 * renaming fails.
 */
#include "engine/platform/sdl/PngWriter.h"

#include "engine/core/Log.h"

#include <png.h>

#include <memory>
#include <string>
#include <system_error>

namespace engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// The surface in libpng's RGBA byte order, converted first if it is in another format.
std::string WriteRgba(SDL_Surface& surface, const std::filesystem::path& file)
{
    // Keeps the converted copy, if one is made, alive until the function returns; rgba points at
    // it or at the caller's surface.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> converted;
    SDL_Surface* rgba = &surface;
    if (surface.format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) return SDL_GetError();
        rgba = converted.get();
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rgba->w);
    image.height = static_cast<png_uint_32>(rgba->h);
    image.format = PNG_FORMAT_RGBA;
    // A surface that needs locking has valid pixels only while it is locked.
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    const bool written =
        png_image_write_to_file(&image, file.c_str(), 0, rgba->pixels, rgba->pitch, nullptr);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    return written ? "" : image.message;
}

} // namespace

bool WritePng(SDL_Surface& surface, const std::filesystem::path& file)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        LogError("cannot create the folder for the screenshot " + file.string() + ": " +
                 ec.message());
        return false;
    }
    fs::path temporary = file;
    // Appended to the whole name, so shot.png is written as shot.png.part.
    temporary += ".part";
    if (const std::string reason = WriteRgba(surface, temporary); !reason.empty()) {
        LogError("cannot write the screenshot " + file.string() + ": " + reason);
        fs::remove(temporary, ec);
        return false;
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        // The message has to be built before remove reuses ec.
        LogError("cannot write the screenshot " + file.string() + ": " + ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace engine
