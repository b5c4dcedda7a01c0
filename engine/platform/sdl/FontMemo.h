#pragma once

#include "engine/platform/sdl/FontLocator.h"

#include <filesystem>
#include <optional>

namespace engine {

// The font fontconfig chose last time, remembered in a small file of the data folder
// ("font.txt": the font's path on the first line, then its face index, size in bytes and
// modification time). Asking fontconfig means parsing its whole XML configuration, the
// largest single cost of a start; while the remembered file is unchanged the answer is
// the same, so the start skips it. A font that has been removed, replaced or touched
// sends the next start to fontconfig again, which remembers its new answer.
class FontMemo {
public:
    explicit FontMemo(std::filesystem::path file) : file(std::move(file)) {}

    // The remembered face, if its font file is still there with the same size and time.
    std::optional<FontFace> Recall() const;
    // Written through a temporary file; a failure only costs the next start the lookup.
    void Remember(const FontFace& face) const;
    // The remembered face, else fontconfig's answer, remembered for the next start.
    // Throws FontNotFound as FindChineseFont does.
    FontFace Find() const;

private:
    std::filesystem::path file;
};

} // namespace engine
