#include "engine/platform/web/CanvasTextMetrics.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

// clang-format off
EM_JS(double, fd_text_width, (const char* text, int length, int pixels), {
    return Module.fortydaysCanvas.measure(UTF8ToString(text, length), pixels);
});
EM_JS(double, fd_text_line_height, (int pixels), {
    return Module.fortydaysCanvas.lineHeight(pixels);
});
// clang-format on

namespace engine {

int CanvasTextMetrics::PixelSize(float fontSize) const
{
    return std::max(1, static_cast<int>(std::lround(fontSize * scale)));
}

void CanvasTextMetrics::SetScale(float value)
{
    if (value == scale || value <= 0) return;
    scale = value;
    widths.clear();
    lineHeights.clear();
}

float CanvasTextMetrics::Width(std::string_view utf8, float fontSize)
{
    if (utf8.empty()) return 0;
    const int pixels = PixelSize(fontSize);
    std::string key = std::to_string(pixels);
    key += '\x1f';
    key += utf8;
    if (auto it = widths.find(key); it != widths.end()) return it->second;
    if (widths.size() >= MaxRemembered) widths.clear();
    const auto width = static_cast<float>(
        fd_text_width(utf8.data(), static_cast<int>(utf8.size()), pixels) / scale);
    widths.emplace(std::move(key), width);
    return width;
}

float CanvasTextMetrics::LineHeight(float fontSize)
{
    const int pixels = PixelSize(fontSize);
    auto it = lineHeights.find(pixels);
    if (it == lineHeights.end())
        it = lineHeights.emplace(pixels, static_cast<float>(fd_text_line_height(pixels))).first;
    return it->second / scale;
}

} // namespace engine
