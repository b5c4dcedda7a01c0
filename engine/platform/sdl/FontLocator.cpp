#include "engine/platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <optional>

namespace engine {

namespace {

constexpr const char* MissingFont =
    "no font for Chinese text was found through fontconfig; install the Debian package "
    "fonts-wqy-microhei (or any font covering zh-cn)";

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

bool CoversChinese(FcPattern* font)
{
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch) return false;
    // A traditional-Chinese font still has the simplified forms the game uses rarely, so
    // only a font of another language altogether is refused.
    return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) !=
           FcLangDifferentLang;
}

std::optional<FontFace> FaceOf(FcPattern* font)
{
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return {};
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return FontFace{reinterpret_cast<const char*>(file), index};
}

std::optional<FontFace> MatchChineseFont()
{
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn")));
    if (!pattern) return {};
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match || result != FcResultMatch || !CoversChinese(match.get())) return {};
    return FaceOf(match.get());
}

} // namespace

FontFace FindChineseFont()
{
    if (!FcInit()) throw FontNotFound(std::string("fontconfig failed to start; ") + MissingFont);
    const auto face = MatchChineseFont();
    // The game asks once; fontconfig's configuration and caches are not needed after
    // that, and letting them go keeps the leak checker's report about our own memory.
    FcFini();
    if (!face) throw FontNotFound(MissingFont);
    return *face;
}

} // namespace engine
