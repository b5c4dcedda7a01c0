/*
 * Turns a layout group's padding, spacing and flags into RectTransform values. Arrange walks the
 * active children once, moving a cursor along the axis, and then uses the cursor's end to size the
 * object itself if asked. Both layout components register the same fields here, and both are
 * arranged by this one method, which differs only by axis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayout.h"

namespace engine {
namespace {

template <class T> void DescribeLayout(ComponentTypeBuilder<T>& t)
{
    t.Field("paddingLeft", static_cast<float T::*>(&LayoutGroup::paddingLeft))
        .Field("paddingRight", static_cast<float T::*>(&LayoutGroup::paddingRight))
        .Field("paddingTop", static_cast<float T::*>(&LayoutGroup::paddingTop))
        .Field("paddingBottom", static_cast<float T::*>(&LayoutGroup::paddingBottom))
        .Field("spacing", static_cast<float T::*>(&LayoutGroup::spacing))
        .Field("stretchChildren", static_cast<bool T::*>(&LayoutGroup::stretchChildren))
        .Field("fitContent", static_cast<bool T::*>(&LayoutGroup::fitContent));
}

// A missing RectTransform is added with its defaults, so such a child is laid out as 100 by 100
// before any stretching.
RectTransform& RectOf(GameObject& object)
{
    auto* rect = object.GetComponent<RectTransform>();
    return rect ? *rect : object.AddComponent<RectTransform>();
}

} // namespace

ENGINE_REGISTER_COMPONENT(VerticalLayout, [](auto& t) { DescribeLayout(t); });
ENGINE_REGISTER_COMPONENT(HorizontalLayout, [](auto& t) { DescribeLayout(t); });

void LayoutGroup::Arrange()
{
    const bool vertical = axis == LayoutAxis::Vertical;
    const Rect own = RectTransform::ScreenRect(Object());
    const float inner = vertical ? own.w - paddingLeft - paddingRight
                                 : own.h - paddingTop - paddingBottom;
    float cursor = vertical ? paddingTop : paddingLeft;
    bool first = true;
    for (int i = 0; i < Object().ChildCount(); ++i) {
        GameObject& child = *Object().GetChild(i);
        if (!child.ActiveSelf()) continue;
        if (!first) cursor += spacing;
        first = false;
        RectTransform& rect = RectOf(child);
        // Read before the anchors change, because the size depends on them; once both anchors meet
        // in one corner, sizeDelta alone is the size.
        Vec2 size = rect.Size();
        if (stretchChildren) (vertical ? size.x : size.y) = inner;
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({0, 1});
        rect.SetSizeDelta(size);
        const Vec2 pivot = rect.Pivot();
        const Vec2 topLeft = vertical ? Vec2{paddingLeft, cursor} : Vec2{cursor, paddingTop};
        // Anchored y points up from the top edge, hence the negative sign. With cursor 50, height
        // 100 and pivot 0.5, y is -50 - 50 = -100, which puts the top edge 50 below the parent's.
        rect.SetAnchoredPosition({topLeft.x + size.x * pivot.x, -topLeft.y - size.y * (1 - pivot.y)});
        cursor += vertical ? size.y : size.x;
    }
    if (!fitContent) return;
    RectTransform& self = RectOf(Object());
    Vec2 delta = self.SizeDelta();
    // With no active children the cursor is still the leading padding, so the total is just the
    // two paddings.
    const float total = cursor + (vertical ? paddingBottom : paddingRight);
    const Vec2 anchorSpan = {self.AnchorMax().x - self.AnchorMin().x,
                             self.AnchorMax().y - self.AnchorMin().y};
    const Rect parent = Object().Parent() ? RectTransform::ScreenRect(*Object().Parent())
                                          : Rect{0, 0, 720, 1280};
    if (vertical)
        delta.y = total - anchorSpan.y * parent.h;
    else
        delta.x = total - anchorSpan.x * parent.w;
    self.SetSizeDelta(delta);
}

} // namespace engine
