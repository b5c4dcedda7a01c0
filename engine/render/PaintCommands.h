#pragma once

#include "engine/render/DrawList.h"

#include <variant>

namespace engine {

// Hands a frame's commands to a backend's painter in painter's order: clip pushes and pops
// always, drawing commands only while the innermost clip shows something (a backend's own
// clipping may take an empty rectangle for none at all). The painter has PushClip(Rect),
// PopClip(), ClipIsEmpty() and Fill, Picture and Text for the drawing commands.
template <class Painter> void PaintCommands(const DrawList& frame, Painter& painter)
{
    for (const DrawCommand& command : frame.commands) {
        if (const auto* push = std::get_if<PushClipCommand>(&command)) {
            painter.PushClip(push->rect);
            continue;
        }
        if (std::holds_alternative<PopClipCommand>(command)) {
            painter.PopClip();
            continue;
        }
        if (painter.ClipIsEmpty()) continue;
        if (const auto* fill = std::get_if<FillRectCommand>(&command))
            painter.Fill(*fill);
        else if (const auto* image = std::get_if<ImageCommand>(&command))
            painter.Picture(*image);
        else if (const auto* text = std::get_if<TextCommand>(&command))
            painter.Text(*text);
    }
}

} // namespace engine
