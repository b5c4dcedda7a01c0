/*
 * Fits a canvas into an output with one uniform scale and a whole-pixel offset, then maps points
 * and rectangles both ways through that pair.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox::Letterbox(Vec2 canvasSize, Vec2 outputSize) : canvas(canvasSize), output(outputSize)
{
    if (canvas.x <= 0 || canvas.y <= 0 || output.x <= 0 || output.y <= 0) {
        // A minimised window reports an empty output: keep a usable identity mapping.
        scale = 1;
        offset = {};
        return;
    }
    scale = std::min(output.x / canvas.x, output.y / canvas.y);
    // A 100x100 canvas in a 205x100 output gets scale 1 and offset 52, not 52.5.
    offset = {std::floor((output.x - canvas.x * scale) / 2),
              std::floor((output.y - canvas.y * scale) / 2)};
}

Rect Letterbox::ToPixels(const Rect& r) const
{
    const Vec2 origin = ToPixels(Vec2{r.x, r.y});
    return {origin.x, origin.y, r.w * scale, r.h * scale};
}

Vec2 Letterbox::ToCanvas(Vec2 pixel) const
{
    return {(pixel.x - offset.x) / scale, (pixel.y - offset.y) / scale};
}

} // namespace engine
