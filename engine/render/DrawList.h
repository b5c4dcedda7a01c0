#pragma once

// What the UI draws in one frame, as a flat list of commands in painter's order, in
// reference-canvas coordinates (720x1280). The backend scales it to the window; nothing
// here knows about pixels, so the same list can be drawn on screen, off screen for a
// screenshot, or just inspected by a test.

#include "engine/core/Math.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A filled rectangle with rounded corners (radius 0: square).
struct FillRectCommand {
    Rect rect;
    Color color;
    float radius = 0;
};

// A picture resource ("Icons/cash"), stretched over `rect` and multiplied by `tint`.
struct ImageCommand {
    Rect rect;
    std::string picture;
    Color tint;
    float radius = 0;
};

// One run of text of one colour and size on one line; `origin` is the top-left corner of
// the line box of height TextMetrics::LineHeight(fontSize).
struct TextCommand {
    Vec2 origin;
    std::string text; // UTF-8
    float fontSize = 28;
    Color color;
};

// Everything drawn until the matching PopClip is limited to `rect` (intersected with any
// enclosing clip).
struct PushClipCommand {
    Rect rect;
};
struct PopClipCommand {};

// Everything drawn until the matching PopScale is drawn `scale` times its size around
// `centre` (nested scales compose), as a picture is enlarged, not laid out again: text keeps
// the raster of its own size, stretched. A dialog growing into place for a moment so costs
// no new text, and its letters do not jump between sizes from frame to frame.
struct PushScaleCommand {
    Vec2 centre;
    float scale = 1;
};
struct PopScaleCommand {};

using DrawCommand = std::variant<FillRectCommand, ImageCommand, TextCommand, PushClipCommand,
                                 PopClipCommand, PushScaleCommand, PopScaleCommand>;

// Opacity is already folded into each command's colour alpha by the producer.
struct DrawList {
    std::vector<DrawCommand> commands;
    Color clear{24, 26, 33, 255}; // letterbox and background colour

    void Clear() { commands.clear(); }
    // Appends one command (built in place, which also keeps GCC's variant copy quiet).
    template <class C> void Add(C command)
    {
        commands.emplace_back(std::in_place_type<C>, std::move(command));
    }
};

} // namespace engine
