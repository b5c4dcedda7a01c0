/*
 * Answers text measurements in reference units by measuring at a whole pixel size and dividing by
 * the scale, remembering results per pixel size until the scale changes.
 */
#include "engine/render/ScaledTextMetrics.h"

#include <algorithm>
#include <cmath>

namespace engine {

int ScaledTextMetrics::PixelSize(float fontSize) const
{
    // At least one pixel, so a tiny font never asks the backend for size 0.
    return std::max(1, static_cast<int>(std::lround(fontSize * scale)));
}

void ScaledTextMetrics::SetScale(float value)
{
    // Width and LineHeight divide by the scale, so zero and negative values are ignored.
    if (value == scale || value <= 0) return;
    scale = value;
    widths.clear();
    lineHeights.clear();
}

float ScaledTextMetrics::Width(std::string_view utf8, float fontSize)
{
    if (utf8.empty()) return 0;
    const int pixels = PixelSize(fontSize);
    std::string key = std::to_string(pixels);
    key += '\x1f';
    key += utf8;
    if (auto it = widths.find(key); it != widths.end()) return it->second;
    // Cleared before the insertion; the key being added is kept.
    if (widths.size() >= maxRemembered) widths.clear();
    // Divided in double and rounded once: for a whole number of pixels that is the same float
    // as dividing in float.
    const auto width = static_cast<float>(WidthPixels(utf8, pixels) / scale);
    widths.emplace(std::move(key), width);
    return width;
}

float ScaledTextMetrics::LineHeight(float fontSize)
{
    const int pixels = PixelSize(fontSize);
    auto it = lineHeights.find(pixels);
    if (it == lineHeights.end()) it = lineHeights.emplace(pixels, LineHeightPixels(pixels)).first;
    return it->second / scale;
}

} // namespace engine
