#pragma once

// Where a fortydays program finds its resources, worked out from the place of its own
// executable, so that it runs alike started by path, by name through PATH or from a
// desktop menu, whatever the current folder:
//   installed    <prefix>/games/fortydays or <prefix>/bin/TOOL  ->  <prefix>/share/fortydays
//   build tree   the "resource-roots" file the build writes beside each program lists the
//                roots, one absolute path a line, searched in order.
// No folder of the build is compiled into a program: a package built anywhere is the same,
// and an installed program never reads a build tree that happens to be on its machine.

#include <filesystem>
#include <vector>

namespace engine {

// The file beside a program in the build tree that names its resource roots.
inline constexpr const char* ResourceRootsFile = "resource-roots";

// This process's executable: /proc/self/exe where there is one, else ExecutableNamed.
std::filesystem::path ThisExecutable(const char* argv0);
// argv[0] made absolute: a bare name is looked up on PATH, as the shell found it.
std::filesystem::path ExecutableNamed(const char* argv0);

// The resource roots of the program at `executable`. When neither layout is there, the
// installed place all the same, so the error of the missing scene names where it looked.
std::vector<std::filesystem::path> ResourceRootsFor(const std::filesystem::path& executable);

} // namespace engine
