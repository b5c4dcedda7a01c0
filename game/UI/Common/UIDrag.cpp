/*
 * Drags root with the pointer, always measuring from where the drag began, and keeps part of it on
 * screen.
 */
#include "UI/Common/UIDrag.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(UIDrag, [](auto& t) { t.Field("root", &UIDrag::root); });

bool UIDrag::OnBeginDrag(const engine::PointerEventData& event)
{
    if (!root) return false;
    pointBegin = event.position;
    rootBegin = root->AnchoredPosition();
    return true;
}

void UIDrag::OnDrag(const engine::PointerEventData& event)
{
    if (!root) return;
    const engine::Vec2 size = root->SizeDelta();
    const engine::Vec2 screen = engine::Engine::Current().ScreenSize();
    root->SetAnchoredPosition(rootBegin - pointBegin + event.position);
    engine::Vec2 p = root->AnchoredPosition();
    // With root centred, width 400 and screen 1000 give a limit of 650, leaving a 50-wide strip
    // visible.
    const float cx = (size.x + screen.x) * 0.5f - 50;
    p.x = p.x < -cx ? -cx : (p.x > cx ? cx : p.x);
    const float top = (screen.y - size.y) * 0.5f;
    // Upward, root stops flush with the screen's top; downward, its top 50 units stay visible.
    const float bottom = top - screen.y + 50;
    p.y = p.y < bottom ? bottom : (p.y > top ? top : p.y);
    root->SetAnchoredPosition(p);
}
