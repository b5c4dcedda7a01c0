#pragma once

#include <SDL.h>

#include <filesystem>

namespace engine {

// Writes `surface` as a PNG to `file` through a temporary name in the same folder, so a
// reader never sees half a picture and a failed write leaves any earlier file intact.
// Creates the folder. Returns false after logging the reason.
[[nodiscard]] bool WritePng(SDL_Surface& surface, const std::filesystem::path& file);

} // namespace engine
