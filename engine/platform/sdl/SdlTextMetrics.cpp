/*
 * Answers the base class's pixel measurements from the font library, which uses whole pixel sizes
 * rather than reference units.
 */
#include "engine/platform/sdl/SdlTextMetrics.h"

#include <string>

namespace engine {

double SdlTextMetrics::WidthPixels(std::string_view utf8, int pixels)
{
    return fonts.WidthPixels(std::string(utf8), pixels);
}

float SdlTextMetrics::LineHeightPixels(int pixels)
{
    return static_cast<float>(fonts.LineSkipPixels(pixels));
}

} // namespace engine
