#pragma once

#include "engine/platform/sdl/FontLocator.h"

#include <SDL_ttf.h>

#include <map>
#include <string>

namespace engine {

// The game's one font, opened once and set to the pixel size each use asks for. Sizes
// are whole output pixels, so text is rasterised for the screen it lands on, never
// scaled. One face serves every size because each open face of the Chinese font holds
// about 200 KB of its tables, and the title screen alone uses five sizes; the line
// metrics of each size are remembered, so only measuring and rasterising new text
// switch the size.
class FontLibrary {
public:
    // Opens the face at once, so that a file that is no font (or a face index past its
    // faces) is refused here, where the start can look for another, and never half way
    // through drawing a frame. Throws FontNotFound if SDL_ttf cannot start or the face
    // cannot be opened.
    explicit FontLibrary(FontFace face);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    const FontFace& Face() const { return face; }
    // The font set to `pixels` (at least 1), valid until the next call; throws
    // FontNotFound if the size cannot be set.
    TTF_Font& At(int pixels);
    int WidthPixels(const std::string& utf8, int pixels);
    int LineSkipPixels(int pixels) { return Lines(pixels).skip; }
    int HeightPixels(int pixels) { return Lines(pixels).height; }

private:
    struct LineMetrics {
        int skip = 0;
        int height = 0;
    };
    const LineMetrics& Lines(int pixels);

    FontFace face;
    TTF_Font* font = nullptr;
    int size = 0;
    std::map<int, LineMetrics> lines;
};

} // namespace engine
