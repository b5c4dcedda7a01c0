#pragma once

#include "engine/core/Component.h"

namespace engine {

enum class LayoutAxis { Vertical, Horizontal };

// Arranges the active children of its object one after another along an axis, inside
// the padding, `spacing` apart, each keeping its own size along the axis. Across the
// axis a child fills the inner width (or height) when `stretchChildren` is on. With
// `fitContent` the object's own size along the axis grows or shrinks to hold them all,
// which is what a scroll view's content needs. Children are placed from the top (or the
// left) by pinning their anchors there; the layout pass runs before drawing and input.
class LayoutGroup : public Component {
public:
    explicit LayoutGroup(LayoutAxis axis) : axis(axis) {}

    void Arrange();

    float paddingLeft = 0;
    float paddingRight = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    float spacing = 0;
    bool stretchChildren = true;
    bool fitContent = false;

private:
    LayoutAxis axis;
};

} // namespace engine
