#include "engine/platform/sdl/SdlTextMetrics.h"

#include <algorithm>
#include <cmath>

namespace engine {

int SdlTextMetrics::PixelSize(float fontSize) const
{
    return std::max(1, static_cast<int>(std::lround(fontSize * scale)));
}

void SdlTextMetrics::SetScale(float value)
{
    if (value == scale || value <= 0) return;
    scale = value;
    widths.clear();
}

float SdlTextMetrics::Width(std::string_view utf8, float fontSize)
{
    if (utf8.empty()) return 0;
    const int pixels = PixelSize(fontSize);
    std::string key = std::to_string(pixels);
    key += '\x1f';
    key += utf8;
    if (auto it = widths.find(key); it != widths.end()) return it->second;
    if (widths.size() >= MaxRemembered) widths.clear();
    const float width = static_cast<float>(fonts.WidthPixels(std::string(utf8), pixels)) / scale;
    widths.emplace(std::move(key), width);
    return width;
}

float SdlTextMetrics::LineHeight(float fontSize)
{
    return static_cast<float>(fonts.LineSkipPixels(PixelSize(fontSize))) / scale;
}

} // namespace engine
