#pragma once

#include "engine/core/Math.h"
#include "engine/render/CanvasSize.h"

namespace engine {

// Where the reference canvas sits in an output of some pixel size: scaled uniformly to
// fit, centred, with bars on the two sides left over. The offset is whole pixels so that
// text drawn 1:1 at a whole canvas position lands on the pixel grid.
class Letterbox {
public:
    Letterbox() = default;
    Letterbox(Vec2 canvas, Vec2 output);

    float Scale() const { return scale; }
    Vec2 Output() const { return output; }
    // The canvas area in output pixels.
    Rect CanvasPixels() const { return {offset.x, offset.y, canvas.x * scale, canvas.y * scale}; }

    Vec2 ToPixels(Vec2 canvasPoint) const { return offset + canvasPoint * scale; }
    Rect ToPixels(const Rect& canvasRect) const;
    // Output pixels back to the canvas; points in the bars land outside 0..canvas.
    Vec2 ToCanvas(Vec2 pixel) const;

private:
    Vec2 canvas = CanvasSize;
    Vec2 output = CanvasSize;
    Vec2 offset{};
    float scale = 1;
};

} // namespace engine
