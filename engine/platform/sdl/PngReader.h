#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

namespace engine {

// Reads a PNG file through libpng into a new 32-bit RGBA surface the caller frees; none,
// with the reason in `error`, when the file cannot be read or is not a PNG.
SDL_Surface* ReadPng(const std::filesystem::path& file, std::string& error);

} // namespace engine
