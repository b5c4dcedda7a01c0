#pragma once

#include <filesystem>
#include <string>

namespace engine {

// A sound resource: its resource path ("Sounds/Switch On") and the file behind it.
struct AudioClip {
    std::string path;
    std::filesystem::path file;
    double lengthSeconds = 0;
};

} // namespace engine
