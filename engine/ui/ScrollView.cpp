/*
 * Scrolls by writing the content's anchored y. Drags and the wheel both go through SetOffset,
 * which is where the limits are applied. The offset is not stored here but read back from the
 * content's RectTransform, so a move made elsewhere is picked up.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollView, [](auto& t) {
    t.Field("content", &ScrollView::content).Field("wheelStep", &ScrollView::wheelStep);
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
    // Content shorter than the viewport gives 0, so it cannot scroll.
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

bool ScrollView::OnBeginDrag(const PointerEventData&)
{
    dragStartOffset = Offset();
    return true;
}

// Dragging up (positive y) pulls the content up, showing what lies below.
void ScrollView::OnDrag(const PointerEventData& event)
{
    // Measured from the press, not summed from deltas: starting at 100, a pointer 30 above its
    // press gives 130, and after pulling past an end the content waits until the pointer comes
    // back.
    SetOffset(dragStartOffset + event.position.y - event.pressPosition.y);
}

bool ScrollView::OnScroll(const PointerEventData& event)
{
    // Subtracted because a positive wheel delta moves the content down, which is a smaller offset.
    SetOffset(Offset() - event.scrollDelta.y * wheelStep);
    return true;
}

} // namespace engine
