/*
 * Computes rectangles from anchors and pivot in a y-up frame, then flips them to the y-down
 * canvas. Nothing is cached: ScreenRect climbs to the root on each call, while ScreenRectIn does
 * one step for callers that already hold the parent's rectangle.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/CanvasSize.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform, [](auto& t) {
    t.Setter("anchorMin", &RectTransform::SetAnchorMin)
        .Setter("anchorMax", &RectTransform::SetAnchorMax)
        .Setter("pivot", &RectTransform::SetPivot)
        .Setter("anchoredPosition", &RectTransform::SetAnchoredPosition)
        .Setter("sizeDelta", &RectTransform::SetSizeDelta);
});

// For a 720x1280 parent, anchors and pivot at (0,1), position (10,-20) and size 100x50, x is 10
// and y is 1280 - 20 - 50 = 1210. ScreenRectIn flips that to 1280 - 1210 - 50 = 20 from the top.
Rect RectTransform::LocalRect(Vec2 parentSize) const
{
    const float minX = anchorMin.x * parentSize.x, maxX = anchorMax.x * parentSize.x;
    const float minY = anchorMin.y * parentSize.y, maxY = anchorMax.y * parentSize.y;
    const float w = maxX - minX + sizeDelta.x, h = maxY - minY + sizeDelta.y;
    const float refX = minX + (maxX - minX) * pivot.x, refY = minY + (maxY - minY) * pivot.y;
    return {refX + anchoredPosition.x - w * pivot.x, refY + anchoredPosition.y - h * pivot.y, w, h};
}

Rect RectTransform::ScreenRect(const GameObject& object)
{
    const GameObject* parent = object.Parent();
    if (parent) return ScreenRectIn(object, ScreenRect(*parent));
    // Without a running engine the fixed canvas size stands in.
    const Vec2 canvas = Engine::HasCurrent() ? Engine::Current().GetCanvas() : CanvasSize;
    return ScreenRectIn(object, Rect{0, 0, canvas.x, canvas.y});
}

Rect RectTransform::ScreenRectIn(const GameObject& object, const Rect& outer)
{
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return outer;
    const Rect local = rect->LocalRect({outer.w, outer.h});
    // Flip y: the parent's bottom edge on the canvas is outer.y + outer.h.
    return {outer.x + local.x, outer.y + outer.h - local.y - local.h, local.w, local.h};
}

Vec2 RectTransform::Size() const
{
    const Rect r = ScreenRect();
    return {r.w, r.h};
}

} // namespace engine
