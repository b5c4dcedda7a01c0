/*
 * Turns the place of a program's executable into the list of folders its resources are searched
 * in. ThisExecutable or ExecutableNamed gives the path, and ResourceRootsFor derives the roots
 * from its folder. The filesystem queries report into error codes, so a failed one leads to the
 * next choice instead of an exception.
 */
#include "engine/resources/ResourceRoots.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

fs::path OnPath(std::string_view name)
{
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        const size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // The last entry has no colon after it and leaves nothing to search. "/a::/b" gives "/a",
        // the current folder, then "/b".
        folders = colon == std::string_view::npos ? "" : folders.substr(colon + 1);
        // An empty entry is the current folder, as the shell reads it.
        const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return fs::absolute(candidate, ec);
    }
    return fs::path(name);
}

// The listed roots, or none when the file is missing or lists nothing.
std::vector<fs::path> ListedRoots(const fs::path& file)
{
    std::ifstream in(file);
    std::vector<fs::path> roots;
    // Blank lines and relative paths are skipped.
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() == '/') roots.emplace_back(line);
    return roots;
}

} // namespace

fs::path ThisExecutable(const char* argv0)
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && self.is_absolute()) return self;
    return ExecutableNamed(argv0);
}

fs::path ExecutableNamed(const char* argv0)
{
    const std::string_view name = argv0 ? argv0 : "";
    const fs::path self = name.find('/') == std::string_view::npos ? OnPath(name) : fs::path(name);
    std::error_code ec;
    return fs::weakly_canonical(self, ec);
}

std::vector<fs::path> ResourceRootsFor(const fs::path& executable)
{
    const fs::path folder = executable.parent_path();
    if (std::vector<fs::path> listed = ListedRoots(folder / ResourceRootsFile); !listed.empty())
        return listed;
    // For /usr/games/fortydays, folder is /usr/games and its parent /usr, which gives
    // /usr/share/fortydays.
    return {folder.parent_path() / "share" / "fortydays"};
}

} // namespace engine
