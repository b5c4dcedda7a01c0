#include "engine/platform/sdl/PngWriter.h"

#include "engine/core/Log.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// A name of our own in the folder: a stale one from a crash is removed (which never follows
// a link), and O_EXCL | O_NOFOLLOW refuse a link planted there since, which fopen would
// have written through.
std::FILE* OpenTemporary(const std::filesystem::path& temporary, std::string& reason)
{
    ::unlink(temporary.c_str());
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    std::FILE* out = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!out) {
        reason = std::strerror(errno);
        if (fd >= 0) ::close(fd);
    }
    return out;
}

// The surface in libpng's RGBA byte order, converted first if it is in another format.
std::string WriteRgba(SDL_Surface& surface, const std::filesystem::path& file)
{
    std::unique_ptr<SDL_Surface, SurfaceDeleter> converted;
    SDL_Surface* rgba = &surface;
    if (surface.format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) return SDL_GetError();
        rgba = converted.get();
    }
    std::string reason;
    std::FILE* out = OpenTemporary(file, reason);
    if (!out) return reason;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rgba->w);
    image.height = static_cast<png_uint_32>(rgba->h);
    image.format = PNG_FORMAT_RGBA;
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    const bool written =
        png_image_write_to_stdio(&image, out, 0, rgba->pixels, rgba->pitch, nullptr);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    if (!written) reason = image.message;
    if (std::fclose(out) != 0 && written) reason = std::strerror(errno);
    return reason;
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
