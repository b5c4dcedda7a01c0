#pragma once

#include "engine/render/DrawList.h"

#include <variant>
#include <vector>

namespace engine {

// Where the scales around a command put its points on the canvas: p * scale + offset.
struct PaintScale {
    float scale = 1;
    Vec2 offset;

    Vec2 Apply(Vec2 p) const { return p * scale + offset; }
    Rect Apply(const Rect& r) const
    {
        const Vec2 corner = Apply(Vec2{r.x, r.y});
        return {corner.x, corner.y, r.w * scale, r.h * scale};
    }
    // A scale by `by` around `centre` first, then this one: a PushScale inside this one.
    PaintScale Around(Vec2 centre, float by) const
    {
        return {scale * by, offset + centre * (scale * (1 - by))};
    }
};

// Hands a frame's commands to a backend's painter in painter's order: clip pushes and pops
// always, drawing commands only while the innermost clip shows something (a backend's own
// clipping may take an empty rectangle for none at all). Scales are resolved here: a clip
// arrives scaled, a drawing command as it was produced with the scale to paint it by. The
// painter has PushClip(Rect), PopClip(), ClipIsEmpty() and Fill, Picture and Text, each
// taking the command and a PaintScale.
template <class Painter> void PaintCommands(const DrawList& frame, Painter& painter)
{
    std::vector<PaintScale> scales; // the innermost last; none outside every scale
    PaintScale scale;
    for (const DrawCommand& command : frame.commands) {
        if (const auto* push = std::get_if<PushClipCommand>(&command)) {
            painter.PushClip(scale.Apply(push->rect));
            continue;
        }
        if (std::holds_alternative<PopClipCommand>(command)) {
            painter.PopClip();
            continue;
        }
        if (const auto* push = std::get_if<PushScaleCommand>(&command)) {
            scales.push_back(scale);
            scale = scale.Around(push->centre, push->scale);
            continue;
        }
        if (std::holds_alternative<PopScaleCommand>(command)) {
            // An unbalanced pop leaves the canvas as it is.
            if (!scales.empty()) {
                scale = scales.back();
                scales.pop_back();
            }
            continue;
        }
        if (painter.ClipIsEmpty()) continue;
        if (const auto* fill = std::get_if<FillRectCommand>(&command))
            painter.Fill(*fill, scale);
        else if (const auto* image = std::get_if<ImageCommand>(&command))
            painter.Picture(*image, scale);
        else if (const auto* text = std::get_if<TextCommand>(&command))
            painter.Text(*text, scale);
    }
}

} // namespace engine
