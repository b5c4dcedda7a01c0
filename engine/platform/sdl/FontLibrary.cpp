#include "engine/platform/sdl/FontLibrary.h"

#include "engine/platform/sdl/SdlError.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// The size a face is first opened at, before any text asks for its own; a size the game
// uses, so that the first text of the title screen needs no change of size.
constexpr int FirstSize = 32;

} // namespace

FontLibrary::FontLibrary(FontFace fontFace) : face(std::move(fontFace))
{
    if (TTF_Init() != 0) throw FontNotFound(SdlError("SDL_ttf failed to start"));
    font = TTF_OpenFontIndex(face.file.c_str(), FirstSize, face.index);
    if (!font) {
        const std::string reason = SdlError("cannot open the font " + face.file.string() +
                                            " (package fonts-wqy-microhei)");
        TTF_Quit();
        throw FontNotFound(reason);
    }
    // No hinting: the auto-hinter that light hinting uses has to analyse every Chinese
    // glyph first, which doubles the cost of a first frame full of new text, and the font's
    // own hints still cost a quarter of it; at the game's sizes (28 px and up, drawn at the
    // output's pixel size) unhinted outlines read as well.
    TTF_SetFontHinting(font, TTF_HINTING_NONE);
    size = FirstSize;
}

FontLibrary::~FontLibrary()
{
    if (font) TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font& FontLibrary::At(int pixels)
{
    pixels = std::max(1, pixels);
    if (pixels != size) {
        if (TTF_SetFontSize(font, pixels) != 0)
            throw FontNotFound(SdlError("cannot size the font " + face.file.string() + " to " +
                                        std::to_string(pixels) + " px"));
        size = pixels;
    }
    return *font;
}

const FontLibrary::LineMetrics& FontLibrary::Lines(int pixels)
{
    pixels = std::max(1, pixels);
    if (auto it = lines.find(pixels); it != lines.end()) return it->second;
    TTF_Font& sized = At(pixels);
    return lines.emplace(pixels, LineMetrics{TTF_FontLineSkip(&sized), TTF_FontHeight(&sized)})
        .first->second;
}

int FontLibrary::WidthPixels(const std::string& utf8, int pixels)
{
    if (utf8.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(&At(pixels), utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

} // namespace engine
