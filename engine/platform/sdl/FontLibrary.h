#pragma once

#include "engine/platform/sdl/FontLocator.h"

#include <SDL_ttf.h>

#include <map>
#include <string>

namespace engine {

// The game's one font, opened once per pixel size that something asks for. Sizes are
// whole output pixels, so text is rasterised for the screen it lands on, never scaled.
class FontLibrary {
public:
    // Opens nothing yet; the first size asked for checks the file. Throws FontNotFound
    // if SDL_ttf cannot start.
    explicit FontLibrary(FontFace face);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    // The font at `pixels` (at least 1); throws FontNotFound if the file cannot be opened.
    TTF_Font& At(int pixels);
    int WidthPixels(const std::string& utf8, int pixels);
    int LineSkipPixels(int pixels) { return TTF_FontLineSkip(&At(pixels)); }
    int HeightPixels(int pixels) { return TTF_FontHeight(&At(pixels)); }

private:
    FontFace face;
    std::map<int, TTF_Font*> fonts;
};

} // namespace engine
