#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"

#include <algorithm>
#include <cstdint>

namespace engine {

// What a widget needs to draw itself: where to put the commands, its rectangle on the
// canvas and the opacity of the groups around it, to be folded into every colour.
struct UIDrawContext {
    DrawList& list;
    TextMetrics& metrics;
    Rect rect;
    float alpha = 1;

    Color Fade(Color c) const
    {
        const float a = std::clamp(c.a * alpha, 0.0f, 255.0f);
        return {c.r, c.g, c.b, static_cast<uint8_t>(a + 0.5f)};
    }
};

// Implemented by components that draw; they draw in component order, before children.
class UIDrawable {
public:
    virtual ~UIDrawable() = default;
    virtual void Draw(UIDrawContext& context) const = 0;
    // Whether the pointer stops at this object (an image does, a caption usually not).
    virtual bool TakesPointer() const { return false; }
};

} // namespace engine
