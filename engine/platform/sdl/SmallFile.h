#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The window's small memo files in the data folder (its place, the font found), read and
// written so that nothing planted in their place can stall or redirect the game: a FIFO
// would block the start or the quit, a symlink would send the write elsewhere.

// The whole of `file` when it is a regular file (or a symlink to one) of at most
// `maxBytes`; none otherwise.
[[nodiscard]] std::optional<std::string> ReadSmallFile(const std::filesystem::path& file,
                                                       size_t maxBytes);

// Replaces `file` with `text` through a temporary file of a fresh name beside it, created
// exclusively and never through a symlink; the system's reason on failure, else empty.
[[nodiscard]] std::string ReplaceSmallFile(const std::filesystem::path& file,
                                           std::string_view text);

} // namespace engine
