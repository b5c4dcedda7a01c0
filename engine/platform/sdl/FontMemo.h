#pragma once

#include "engine/platform/sdl/FontLibrary.h"
#include "engine/platform/sdl/FontLocator.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace engine {

// The font fontconfig chose last time, remembered in a small file of the data folder
// ("font.txt": the font's path on the first line, then its face index, size in bytes and
// modification time). Asking fontconfig means parsing its whole XML configuration, the
// largest single cost of a start; while the remembered file is unchanged the answer is
// the same, so the start skips it. A font that has been removed, replaced or touched
// sends the next start to fontconfig again, which remembers its new answer; so does a
// remembered face that does not open (a memo written by hand, a font file damaged in
// place), which is forgotten.
class FontMemo {
public:
    explicit FontMemo(std::filesystem::path file) : file(std::move(file)) {}

    // The remembered face, if its font file is still there with the same size and time.
    std::optional<FontFace> Recall() const;
    // Written through a temporary file; a failure only costs the next start the lookup.
    void Remember(const FontFace& face) const;
    // Removes the memo, so the next start asks fontconfig.
    void Forget() const;
    // The recalled face opened, or none after forgetting it (with a warning) when it does
    // not open.
    std::unique_ptr<FontLibrary> OpenRecalled(const FontFace& recalled) const;
    // The remembered face opened, else fontconfig's answer, remembered for the next start.
    // Throws FontNotFound as FindChineseFont and FontLibrary do.
    std::unique_ptr<FontLibrary> Open() const;

private:
    std::filesystem::path file;
};

} // namespace engine
