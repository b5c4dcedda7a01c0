/*
 * Forwards text measuring to the page's canvas helper, with sizes in output pixels.
 */
#include "engine/platform/web/CanvasTextMetrics.h"

#include <emscripten.h>

// clang-format off
EM_JS(double, fd_text_width, (const char* text, int length, int pixels), {
    return Module.fortydaysCanvas.measure(UTF8ToString(text, length), pixels);
});
EM_JS(double, fd_text_line_height, (int pixels), {
    return Module.fortydaysCanvas.lineHeight(pixels);
});
// clang-format on

namespace engine {

double CanvasTextMetrics::WidthPixels(std::string_view utf8, int pixels)
{
    // A string_view need not end in a zero byte, so the length goes along to bound what
    // UTF8ToString reads.
    return fd_text_width(utf8.data(), static_cast<int>(utf8.size()), pixels);
}

float CanvasTextMetrics::LineHeightPixels(int pixels)
{
    return static_cast<float>(fd_text_line_height(pixels));
}

} // namespace engine
