#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

// The whole file as bytes; throws std::runtime_error naming the path when it cannot be opened.
std::string ReadFile(const std::filesystem::path& path);

// Replaces the file with `bytes`; throws std::runtime_error naming the path when it cannot be
// written whole (the check comes after closing, so a failed flush is caught too).
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

} // namespace tools
