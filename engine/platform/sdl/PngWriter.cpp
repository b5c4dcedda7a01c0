#include "engine/platform/sdl/PngWriter.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlError.h"

#include <SDL_image.h>

#include <system_error>

namespace engine {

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
    temporary += ".part";
    if (IMG_SavePNG(&surface, temporary.c_str()) != 0) {
        LogError(SdlError("cannot write the screenshot " + file.string()));
        fs::remove(temporary, ec);
        return false;
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        LogError("cannot write the screenshot " + file.string() + ": " + ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace engine
