/*
 * Compares two draw lists command by command, in order and with no tolerance for floats such as
 * radius or scale. It errs towards "different": lists that would paint the same picture with their
 * commands in another order are unequal.
 */
#include "engine/render/DrawListEquality.h"

namespace engine {

namespace {

bool Same(const FillRectCommand& a, const FillRectCommand& b)
{
    return a.rect == b.rect && a.color == b.color && a.radius == b.radius;
}
bool Same(const ImageCommand& a, const ImageCommand& b)
{
    return a.rect == b.rect && a.picture == b.picture && a.tint == b.tint && a.radius == b.radius;
}
bool Same(const TextCommand& a, const TextCommand& b)
{
    return a.origin == b.origin && a.text == b.text && a.fontSize == b.fontSize &&
           a.color == b.color;
}
bool Same(const PushClipCommand& a, const PushClipCommand& b)
{
    return a.rect == b.rect;
}
// Holds no data, so being of the same type is enough.
bool Same(const PopClipCommand&, const PopClipCommand&)
{
    return true;
}
bool Same(const PushScaleCommand& a, const PushScaleCommand& b)
{
    return a.centre == b.centre && a.scale == b.scale;
}
bool Same(const PopScaleCommand&, const PopScaleCommand&)
{
    return true;
}

bool SameCommand(const DrawCommand& a, const DrawCommand& b)
{
    // Must come first, as std::get throws when b holds another type than a.
    if (a.index() != b.index()) return false;
    return std::visit(
        [&b](const auto& left) { return Same(left, std::get<std::decay_t<decltype(left)>>(b)); },
        a);
}

} // namespace

bool SameDrawing(const DrawList& a, const DrawList& b)
{
    // Equal sizes also keep b.commands[i] in range below.
    if (a.clear != b.clear || a.commands.size() != b.commands.size()) return false;
    for (size_t i = 0; i < a.commands.size(); ++i)
        if (!SameCommand(a.commands[i], b.commands[i])) return false;
    return true;
}

} // namespace engine
