/*
 * Keeps a scroll view's position in its content's anchored y, with no copy, so moving the content
 * and scrolling are the same act. Drags and the wheel both go through SetOffset, which clamps to
 * 0..MaxOffset. Without content, or without a RectTransform on it, the offset reads 0 and setting
 * it does nothing.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawable.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollView, [](auto& t) {
    t.Field("content", &ScrollView::content)
        .Field("wheelStep", &ScrollView::wheelStep)
        .Field("indicatorColor", &ScrollView::indicatorColor);
});

GameObject* ScrollView::Content() const
{
    return content ? content : Object().GetChild(0);
}

float ScrollView::Offset() const
{
    const GameObject* c = Content();
    const auto* rect = c ? c->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->AnchoredPosition().y : 0;
}

float ScrollView::MaxOffset() const
{
    const GameObject* c = Content();
    if (!c) return 0;
    return std::max(0.0f, RectTransform::ScreenRect(*c).h - RectTransform::ScreenRect(Object()).h);
}

void ScrollView::SetOffset(float value)
{
    GameObject* c = Content();
    auto* rect = c ? c->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    Vec2 p = rect->AnchoredPosition();
    p.y = std::clamp(value, 0.0f, MaxOffset());
    rect->SetAnchoredPosition(p);
}

void ScrollView::DrawIndicator(UIDrawContext& context) const
{
    const float most = MaxOffset();
    const Rect view = context.rect;
    if (most <= 0 || view.h <= 0) return;
    constexpr float width = 6, inset = 3, shortest = 32;
    const float content = view.h + most;
    // The bar takes the share of the view that the view takes of the content. View 400, content
    // 1000: length 160, travel 240, so offset 300 of 600 puts it 120 below the top.
    const float length = std::clamp(view.h * view.h / content, shortest, view.h);
    const float travel = view.h - length;
    const float at = view.y + travel * std::clamp(Offset() / most, 0.0f, 1.0f);
    context.list.Add(FillRectCommand{{view.x + view.w - inset - width, at, width, length},
                                     context.Fade(indicatorColor),
                                     width / 2});
}

bool ScrollView::OnBeginDrag(const PointerEventData&)
{
    dragStartOffset = Offset();
    return true;
}

// Dragging up (positive y) pulls the content up, showing what lies below.
void ScrollView::OnDrag(const PointerEventData& event)
{
    // Measured from the press and the starting offset, not the last event, so overshoot past an
    // end does not add up.
    SetOffset(dragStartOffset + event.position.y - event.pressPosition.y);
}

bool ScrollView::OnScroll(const PointerEventData& event)
{
    SetOffset(Offset() - event.scrollDelta.y * wheelStep);
    return true;
}

} // namespace engine
