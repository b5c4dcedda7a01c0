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
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // The size first, so that the buffer is made once at the size read into it rather
    // than in zeroed blocks cut back afterwards: most resources are a few kilobytes.
    const std::streamoff size = in.tellg();
    std::vector<uint8_t> bytes;
    if (size >= 0 && in.seekg(0)) {
        bytes.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), size);
        // Shorter or longer than when its size was taken: what it holds now.
        bytes.resize(static_cast<size_t>(in.gcount()));
        in.clear(in.rdstate() & std::ios::badbit);
        char more[4096];
        while (in.read(more, sizeof more) || in.gcount() > 0)
            bytes.insert(bytes.end(), more, more + in.gcount());
    } else {
        // Not seekable: a block at a time.
        in.clear();
        char block[16384];
        while (in.read(block, sizeof block) || in.gcount() > 0)
            bytes.insert(bytes.end(), block, block + in.gcount());
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

} // namespace engine
