#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/UIRenderer.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDrawable.h"

#include <cmath>
#include <optional>

namespace engine {
namespace {

constexpr float DragThreshold = 8;

bool TakesPointer(const GameObject& object)
{
    for (const auto& c : object.Components()) {
        if (!c->Enabled()) continue;
        if (dynamic_cast<const PointerHandler*>(c.get())) return true;
        if (const auto* d = dynamic_cast<const UIDrawable*>(c.get()); d && d->TakesPointer())
            return true;
    }
    return false;
}

void RaycastObject(GameObject& object, Vec2 p, GameObject*& hit)
{
    if (!object.ActiveSelf()) return;
    if (const auto* group = object.GetComponent<OpacityGroup>();
        group && group->Enabled() && !group->blocksRaycasts)
        return;
    const Rect rect = RectTransform::ScreenRect(object);
    if (TakesPointer(object) && rect.Contains(p)) hit = &object;
    if (object.GetComponent<ScrollView>() && !rect.Contains(p)) return;
    for (int i = 0; i < object.ChildCount(); ++i)
        RaycastObject(*object.GetChild(i), p, hit);
}

void ArrangeObject(GameObject& object)
{
    if (!object.ActiveSelf()) return;
    for (int i = 0; i < object.ChildCount(); ++i)
        ArrangeObject(*object.GetChild(i));
    for (const auto& c : object.Components())
        if (auto* layout = dynamic_cast<LayoutGroup*>(c.get()); layout && c->Enabled())
            layout->Arrange();
}

// Walks from `from` up its ancestors, offering `offer` to each pointer handler in turn.
template <class F> Component* Bubble(GameObject* from, F offer)
{
    for (GameObject* o = from; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* handler = dynamic_cast<PointerHandler*>(c.get());
                handler && c->Enabled() && offer(*handler))
                return c.get();
    return nullptr;
}

PointerHandler* Handler(Component* c)
{
    return dynamic_cast<PointerHandler*>(c);
}

void CollectSelectables(GameObject& object, std::vector<Selectable*>& out)
{
    if (!object.ActiveSelf()) return;
    if (auto* s = object.GetComponent<Selectable>(); s && s->Enabled() && s->IsInteractable())
        out.push_back(s);
    for (int i = 0; i < object.ChildCount(); ++i)
        CollectSelectables(*object.GetChild(i), out);
}

} // namespace

EventSystem::EventSystem(Engine& engine) : engine(engine)
{
    // NOTE: an engine's services outlive its world, so the listener is never taken back.
    engine.GetWorld().AddDestroyListener([this](GameObject& object) { Forget(object); });
}

EventSystem& EventSystem::Current()
{
    return Engine::Current().Service<EventSystem>();
}

void EventSystem::Install()
{
    if (installed) return;
    installed = true;
    FrameHooks& hooks = engine.GetHooks();
    hooks.draw = [this](DrawList& list) {
        Layout();
        DrawUI(Canvases(), list, engine.GetMetrics());
    };
    hooks.input = [this](const PlatformEvent& event) { Handle(event); };
    hooks.animating = [this] { return Dragging() || engine.Service<Tweener>().Active(); };
}

std::vector<GameObject*> EventSystem::Canvases() const
{
    std::vector<GameObject*> out;
    const World& world = engine.GetWorld();
    for (int i = 0; i < world.RootCount(); ++i)
        if (GameObject* root = world.GetRoot(i);
            root->GetComponent<Canvas>() && !root->IsDestroying())
            out.push_back(root);
    return out;
}

void EventSystem::Layout()
{
    // Twice: a group sized by its parent's layout is only right once that has run.
    for (int pass = 0; pass < 2; ++pass)
        for (GameObject* canvas : Canvases())
            ArrangeObject(*canvas);
}

GameObject* EventSystem::Raycast(Vec2 canvasPoint)
{
    GameObject* hit = nullptr;
    for (GameObject* canvas : Canvases())
        RaycastObject(*canvas, canvasPoint, hit);
    return hit;
}

PointerEventData EventSystem::Data(Vec2 p) const
{
    const float h = engine.ScreenSize().y;
    PointerEventData data;
    data.canvasPosition = p;
    data.position = {p.x, h - p.y};
    data.pressPosition = {pressPosition.x, h - pressPosition.y};
    data.delta = {p.x - lastPosition.x, lastPosition.y - p.y};
    return data;
}

void EventSystem::Handle(const PlatformEvent& event)
{
    std::visit(
        [this](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, PointerDownEvent>)
                PointerDown(e.position);
            else if constexpr (std::is_same_v<E, PointerMoveEvent>)
                PointerMove(e.position);
            else if constexpr (std::is_same_v<E, PointerUpEvent>)
                PointerUp(e.position);
            else if constexpr (std::is_same_v<E, ScrollEvent>)
                Scroll(e.position, e.delta);
            else if constexpr (std::is_same_v<E, KeyDownEvent>)
                KeyDown(e);
            else if constexpr (std::is_same_v<E, TextInputEvent>) {
                if (Selectable* focused = Focused()) focused->OnTextInput(e.text);
                UpdateTextInputArea();
            } else if constexpr (std::is_same_v<E, TextEditingEvent>) {
                if (Selectable* focused = Focused()) focused->OnTextEditing(e.text, e.cursor);
                UpdateTextInputArea();
            }
        },
        event);
}

void EventSystem::PointerDown(Vec2 p)
{
    Layout();
    pressPosition = lastPosition = p;
    pressHit = Raycast(p);
    const PointerEventData data = Data(p);
    pressTarget = Bubble(pressHit, [&](PointerHandler& h) { return h.OnPointerDown(data); });
    clickEligible = pressTarget != nullptr;
    if (!dynamic_cast<Selectable*>(pressTarget)) SetSelected(nullptr);
}

void EventSystem::PointerMove(Vec2 p)
{
    Layout();
    const PointerEventData data = Data(p);
    if (pressHit && !dragTarget) {
        const float dx = p.x - pressPosition.x, dy = p.y - pressPosition.y;
        if (std::sqrt(dx * dx + dy * dy) > DragThreshold) {
            // The drag starts where the press was, so what is dragged keeps under the
            // pointer instead of lagging by the distance that told a drag from a click.
            PointerEventData begin = Data(pressPosition);
            dragTarget = Bubble(pressHit, [&](PointerHandler& h) { return h.OnBeginDrag(begin); });
            if (dragTarget && dragTarget != pressTarget) clickEligible = false;
        }
    }
    if (dragTarget) Handler(dragTarget)->OnDrag(data);
    lastPosition = p;
    Hover(p);
}

void EventSystem::PointerUp(Vec2 p)
{
    Layout();
    const PointerEventData data = Data(p);
    if (dragTarget) Handler(dragTarget)->OnEndDrag(data);
    if (pressTarget) {
        Handler(pressTarget)->OnPointerUp(data);
        const GameObject* over = Raycast(p);
        GameObject& target = pressTarget->Object();
        if (clickEligible && over && (over == &target || over->IsDescendantOf(target)))
            Handler(pressTarget)->OnPointerClick(data);
    }
    pressHit = nullptr;
    pressTarget = dragTarget = nullptr;
    clickEligible = false;
    lastPosition = p;
}

void EventSystem::Hover(Vec2 p)
{
    GameObject* over = Raycast(p);
    Selectable* now = nullptr;
    for (GameObject* o = over; o && !now; o = o->Parent())
        now = o->GetComponent<Selectable>();
    if (now == hovered) return;
    if (hovered) hovered->SetHovered(false);
    hovered = now;
    if (hovered) hovered->SetHovered(true);
}

void EventSystem::Scroll(Vec2 p, Vec2 delta)
{
    Layout();
    PointerEventData data = Data(p);
    data.scrollDelta = delta;
    Bubble(Raycast(p), [&](PointerHandler& h) { return h.OnScroll(data); });
}

void EventSystem::KeyDown(const KeyDownEvent& event)
{
    const Input& input = engine.GetInput();
    const bool shift = input.Held(Key::LeftShift) || input.Held(Key::RightShift);
    const bool control = input.Held(Key::LeftControl) || input.Held(Key::RightControl);
    if (event.key == Key::Tab) return MoveFocus(shift);
    Selectable* focused = Focused();
    if (!focused) return;
    if (event.key == Key::Return) return focused->OnSubmit();
    focused->OnKey(event.key, shift, control);
    UpdateTextInputArea();
}

void EventSystem::MoveFocus(bool backwards)
{
    std::vector<Selectable*> all;
    if (GameObject* root = FocusRoot()) {
        CollectSelectables(*root, all);
    } else {
        for (GameObject* canvas : Canvases())
            CollectSelectables(*canvas, all);
    }
    if (all.empty()) return;
    const auto at = std::find(all.begin(), all.end(), selected);
    const int n = static_cast<int>(all.size());
    int index = at == all.end() ? (backwards ? n - 1 : 0)
                                : static_cast<int>(at - all.begin()) + (backwards ? -1 : 1);
    SetSelected(all[static_cast<size_t>((index % n + n) % n)]);
}

Selectable* EventSystem::Focused()
{
    GameObject* root = FocusRoot();
    if (!selected || !root) return selected;
    for (const GameObject* o = &selected->Object(); o; o = o->Parent()) {
        if (o == root) return selected;
    }
    SetSelected(nullptr);
    return nullptr;
}

void EventSystem::SetSelected(Selectable* value)
{
    if (value == selected) return;
    Selectable* old = selected;
    selected = value;
    if (old) old->OnDeselect();
    if (selected) selected->OnSelect();
    UpdateTextInputArea();
}

void EventSystem::UpdateTextInputArea()
{
    Backend* backend = engine.GetBackend();
    if (!backend) return;
    const auto* field = dynamic_cast<const InputField*>(selected);
    backend->SetTextInputArea(field ? std::optional<Rect>(field->CaretRect()) : std::nullopt);
}

// Nothing here may point into a subtree that is about to be freed.
void EventSystem::Forget(GameObject& object)
{
    auto owned = [&](const Component* c) { return c && &c->Object() == &object; };
    if (pressHit == &object || owned(pressTarget) || owned(dragTarget)) {
        pressHit = nullptr;
        pressTarget = dragTarget = nullptr;
        clickEligible = false;
    }
    if (owned(selected)) {
        selected = nullptr;
        UpdateTextInputArea();
    }
    if (owned(hovered)) hovered = nullptr;
}

} // namespace engine
