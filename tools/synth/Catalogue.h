#pragma once

#include "synth/AudioClip.h"

#include <string>
#include <string_view>
#include <vector>

namespace synth {

// Every clip the game loads, by the resource path it asks for.
struct ClipEntry {
    std::string_view Path; // resource path without extension, exactly as the game asks
    AudioClip (*Render)();
    bool Loops;

    std::string FileName() const { return std::string(Path) + ".ogg"; }
};

namespace Catalogue {

const std::vector<ClipEntry>& Entries();

} // namespace Catalogue

} // namespace synth
