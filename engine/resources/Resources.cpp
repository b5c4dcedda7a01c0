/*
 * Maps a resource path to a file under one of the roots and reads files whole into memory. Both
 * steps report failure as an empty optional and leave the error to the caller.
 */
#include "engine/resources/Resources.h"

#include <fstream>

namespace engine {
namespace {

bool IsSafeRelative(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
        return false;
    // Only a whole ".." segment is refused; a name such as "a..b" passes.
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}

} // namespace

std::optional<std::filesystem::path>
Resources::Find(std::string_view path, std::initializer_list<std::string_view> extensions) const
{
    if (!IsSafeRelative(path)) return std::nullopt;
    for (const auto& root : roots) {
        // Extensions are tried within one root before the next, so an earlier root's last
        // extension beats a later root's first.
        for (std::string_view ext : extensions) {
            std::filesystem::path candidate = root / (std::string(path) + std::string(ext));
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> Resources::ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // Whole blocks, not a character at a time: start-up reads a score of prefabs.
    std::vector<uint8_t> bytes;
    constexpr size_t Block = 16384;
    // A file of 20000 bytes fills one block, then gets 3616 bytes of the second and is cut to
    // size. An empty file gives an empty vector, not a failure.
    for (size_t read = 0;; read += Block) {
        bytes.resize(read + Block);
        in.read(reinterpret_cast<char*>(bytes.data() + read), Block);
        if (in.gcount() < static_cast<std::streamsize>(Block)) {
            bytes.resize(read + static_cast<size_t>(in.gcount()));
            break;
        }
    }
    // Reaching the end sets the fail bit too, so only the bad bit tells a real read error.
    if (in.bad()) return std::nullopt;
    return bytes;
}

} // namespace engine
