#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/FadeOuts.h"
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

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {
namespace {

// In canvas units, compared strictly: a move of (3, 4) is 5 long and stays a click, one of (6, 8)
// is 10 long and tries to start a drag.
constexpr float DragThreshold = 8;

// `parentRect`: the canvas rectangle of the object's parent, passed down the walk.
void RaycastObject(GameObject& object, Vec2 p, GameObject*& hit, const Rect& parentRect)
{
    if (!object.ActiveSelf()) return;
    if (const auto* group = object.GetComponent<OpacityGroup>();
        group && group->Enabled() && !group->blocksRaycasts)
        return;
    const Rect rect = RectTransform::ScreenRectIn(object, parentRect);
    if (EventSystem::TakesPointer(object) && rect.Contains(p)) hit = &object;
    if (object.GetComponent<ScrollView>() && !rect.Contains(p)) return;
    for (int i = 0; i < object.ChildCount(); ++i)
        RaycastObject(*object.GetChild(i), p, hit, rect);
}

// Every control under `object` a press at `p` may reach, with its rectangle, in drawing
// order: hidden ones, ones in a group that lets the pointer through and ones scrolled out
// of their view are left out, as the raycast leaves them, and so is everything drawn
// before `over` (the object the press landed on) that is not inside it: `over` covers it.
void CollectPressable(GameObject& object, Vec2 p, const Rect& parentRect, const GameObject* over,
                      bool& passedOver, std::vector<std::pair<GameObject*, Rect>>& out)
{
    if (!object.ActiveSelf()) return;
    if (const auto* group = object.GetComponent<OpacityGroup>();
        group && group->Enabled() && !group->blocksRaycasts)
        return;
    if (&object == over) passedOver = true;
    const Rect rect = RectTransform::ScreenRectIn(object, parentRect);
    if (auto* s = object.GetComponent<Selectable>();
        passedOver && s && s->Enabled() && s->IsInteractable())
        out.emplace_back(&object, rect);
    if (object.GetComponent<ScrollView>() && !rect.Contains(p)) return;
    for (int i = 0; i < object.ChildCount(); ++i)
        CollectPressable(*object.GetChild(i), p, rect, over, passedOver, out);
}

// How far `p` lies outside `r` (0 inside).
float Distance(const Rect& r, Vec2 p)
{
    const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.w)});
    const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.h)});
    return std::sqrt(dx * dx + dy * dy);
}

// `r` grown about its middle to at least `side` on each axis.
Rect Grown(const Rect& r, float side)
{
    const float w = std::max(r.w, side), h = std::max(r.h, side);
    return {r.x - (w - r.w) / 2, r.y - (h - r.h) / 2, w, h};
}

void ArrangeObject(GameObject& object)
{
    if (!object.ActiveSelf()) return;
    // Children go first, so a group arranges its children after the groups nested in them have
    // run.
    for (int i = 0; i < object.ChildCount(); ++i)
        ArrangeObject(*object.GetChild(i));
    for (auto [component, layout] : object.ComponentsOf<LayoutGroup>())
        if (component->Enabled()) layout->Arrange();
}

// Walks from `from` up its ancestors, offering `offer` to each pointer handler in turn.
template <class F> Component* Bubble(GameObject* from, F offer)
{
    // A null `from` gives null at once, so a press on empty space ends up with no target. Disabled
    // handlers are passed over and the walk goes on to their ancestors.
    for (GameObject* o = from; o; o = o->Parent())
        for (auto [component, handler] : o->ComponentsOf<PointerHandler>())
            if (component->Enabled() && offer(*handler)) return component;
    return nullptr;
}

// The targets passed in come from Bubble, which returns just components found as pointer handlers,
// so callers use the result without a null check.
PointerHandler* Handler(Component* c)
{
    return dynamic_cast<PointerHandler*>(c);
}

// Parent-first order makes the list the Tab order. An inactive object hides its subtree, but the
// children of a disabled control are still visited.
void CollectSelectables(GameObject& object, std::vector<Selectable*>& out)
{
    if (!object.ActiveSelf()) return;
    if (auto* s = object.GetComponent<Selectable>(); s && s->Enabled() && s->IsInteractable())
        out.push_back(s);
    for (int i = 0; i < object.ChildCount(); ++i)
        CollectSelectables(*object.GetChild(i), out);
}

// Tab goes in reading order, as the player sees the controls: row by row from the top,
// each row from the left. A control whose middle lies within the height of the first
// control of a row belongs to that row, so a row of buttons of unequal heights stays one
// row. Each canvas keeps its own turn, in drawing order.
void SortInReadingOrder(std::vector<Selectable*>& controls)
{
    struct Placed {
        Selectable* control;
        Rect rect;
    };
    std::vector<Placed> placed;
    placed.reserve(controls.size());
    for (Selectable* control : controls)
        placed.push_back({control, RectTransform::ScreenRect(control->Object())});
    const auto middle = [](const Rect& r) { return r.y + r.h / 2; };
    std::stable_sort(placed.begin(), placed.end(), [&](const Placed& a, const Placed& b) {
        return middle(a.rect) < middle(b.rect);
    });
    controls.clear();
    for (size_t row = 0; row < placed.size();) {
        const Rect& first = placed[row].rect;
        size_t end = row + 1;
        while (end < placed.size() && middle(placed[end].rect) <= first.y + first.h)
            ++end;
        std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(row),
                         placed.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Placed& a, const Placed& b) { return a.rect.x < b.rect.x; });
        for (size_t i = row; i < end; ++i)
            controls.push_back(placed[i].control);
        row = end;
    }
}

// A control reached with Tab inside a scrolled list comes into view, or the ring would
// be drawn around a row the player cannot see.
void ScrollIntoView(const Selectable& control)
{
    for (GameObject* o = control.Object().Parent(); o; o = o->Parent()) {
        auto* view = o->GetComponent<ScrollView>();
        if (!view || !view->Enabled()) continue;
        const Rect box = RectTransform::ScreenRect(*o);
        const Rect r = RectTransform::ScreenRect(control.Object());
        if (r.y < box.y)
            view->SetOffset(view->Offset() - (box.y - r.y));
        else if (r.y + r.h > box.y + box.h)
            view->SetOffset(view->Offset() + std::min(r.y - box.y, r.y + r.h - box.y - box.h));
        return;
    }
}

} // namespace

bool EventSystem::TakesPointer(const GameObject& object)
{
    for (auto [component, handler] : object.ComponentsOf<PointerHandler>())
        if (component->Enabled()) return true;
    for (auto [component, drawable] : object.ComponentsOf<UIDrawable>())
        if (component->Enabled() && drawable->TakesPointer()) return true;
    return false;
}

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
        engine.Service<FadeOuts>().Draw(Canvases(), list, engine.GetMetrics());
        DrawFocusRing(list);
    };
    hooks.input = [this](const PlatformEvent& event) { Handle(event); };
    hooks.animating = [this] {
        return Dragging() || engine.Service<Tweener>().Active() ||
               engine.Service<FadeOuts>().Active();
    };
}

std::vector<GameObject*> EventSystem::Canvases() const
{
    std::vector<GameObject*> out;
    const World& world = engine.GetWorld();
    // Roots being destroyed are left out here, which keeps them out of layout, hit tests, drawing
    // and Tab order alike.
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

Rect EventSystem::CanvasRect() const
{
    const Vec2 canvas = engine.GetCanvas();
    return {0, 0, canvas.x, canvas.y};
}

GameObject* EventSystem::Raycast(Vec2 canvasPoint)
{
    GameObject* hit = nullptr;
    for (GameObject* canvas : Canvases())
        RaycastObject(*canvas, canvasPoint, hit, CanvasRect());
    return hit;
}

// A finger covers more than a small button: a press that lands beside one, on nothing
// that is itself a control, goes to the nearest control whose grown area holds it. Only
// controls drawn over what the press landed on compete, so a dialog's backdrop keeps the
// screen under it from being reached; among equally near ones the last drawn wins.
GameObject* EventSystem::Pick(Vec2 canvasPoint)
{
    GameObject* hit = Raycast(canvasPoint);
    if (smallestTarget <= 0) return hit;
    for (GameObject* o = hit; o; o = o->Parent())
        if (o->GetComponent<Selectable>()) return hit;
    std::vector<std::pair<GameObject*, Rect>> controls;
    bool passedHit = hit == nullptr;
    for (GameObject* canvas : Canvases())
        CollectPressable(*canvas, canvasPoint, CanvasRect(), hit, passedHit, controls);
    GameObject* nearest = nullptr;
    float nearestDistance = 0;
    for (const auto& [object, rect] : controls) {
        if (!Grown(rect, smallestTarget).Contains(canvasPoint)) continue;
        const float d = Distance(rect, canvasPoint);
        if (!nearest || d <= nearestDistance) {
            nearest = object;
            nearestDistance = d;
        }
    }
    return nearest ? nearest : hit;
}

PointerEventData EventSystem::Data(Vec2 p) const
{
    const float h = engine.GetCanvas().y;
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
                PointerUp(e.cancelled ? lastPosition : e.position, e.cancelled);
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
    keyboardFocus = false;
    pressPosition = lastPosition = p;
    pressHit = Pick(p);
    const PointerEventData data = Data(p);
    pressTarget = Bubble(pressHit, [&](PointerHandler& h) { return h.OnPointerDown(data); });
    clickEligible = pressTarget != nullptr;
    if (!dynamic_cast<Selectable*>(pressTarget)) SetSelected(nullptr);
}

void EventSystem::PointerMove(Vec2 p)
{
    Layout();
    const PointerEventData data = Data(p);
    // While no handler has accepted the drag, each further move beyond the threshold offers it
    // again, starting from the object first hit.
    if (pressHit && !dragTarget) {
        const float dx = p.x - pressPosition.x, dy = p.y - pressPosition.y;
        if (std::sqrt(dx * dx + dy * dy) > DragThreshold) {
            // The drag starts where the press was, so what is dragged keeps under the
            // pointer instead of lagging by the distance that told a drag from a click.
            PointerEventData begin = Data(pressPosition);
            dragTarget = Bubble(pressHit, [&](PointerHandler& h) { return h.OnBeginDrag(begin); });
            // A drag taken by another component, such as a scroll view around a pressed button,
            // cancels the click. A press target that drags itself can still be clicked on release.
            if (dragTarget && dragTarget != pressTarget) clickEligible = false;
        }
    }
    if (dragTarget) Handler(dragTarget)->OnDrag(data);
    // Moved on only after the drag has been delivered, as `data` had to be measured from the
    // previous point.
    lastPosition = p;
    Hover(p);
}

void EventSystem::PointerUp(Vec2 p, bool cancelled)
{
    Layout();
    const PointerEventData data = Data(p);
    if (dragTarget) Handler(dragTarget)->OnEndDrag(data);
    if (pressTarget) {
        Handler(pressTarget)->OnPointerUp(data);
        const GameObject* over = Pick(p);
        GameObject& target = pressTarget->Object();
        if (clickEligible && !cancelled && over &&
            (over == &target || over->IsDescendantOf(target)))
            Handler(pressTarget)->OnPointerClick(data);
    }
    pressHit = nullptr;
    pressTarget = dragTarget = nullptr;
    clickEligible = false;
    lastPosition = p;
}

void EventSystem::Hover(Vec2 p)
{
    GameObject* over = Pick(p);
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
    // The copy carries the wheel movement; a handler that declines it lets an ancestor, such as an
    // outer scroll view, have it.
    PointerEventData data = Data(p);
    data.scrollDelta = delta;
    Bubble(Raycast(p), [&](PointerHandler& h) { return h.OnScroll(data); });
}

void EventSystem::KeyDown(const KeyDownEvent& event)
{
    const Input& input = engine.GetInput();
    const bool shift = input.Held(Key::LeftShift) || input.Held(Key::RightShift);
    const bool control = input.Held(Key::LeftControl) || input.Held(Key::RightControl);
    // Tab is used up here even when there is nothing to focus, so neither the focused control nor
    // the unhandled-key handler sees it.
    if (event.key == Key::Tab) return MoveFocus(shift);
    Selectable* focused = Focused();
    if (event.key == Key::Return && focused) {
        // Found out before OnSubmit, since submitting a text field drops its focus; `focused` is
        // not touched again afterwards.
        const bool field = dynamic_cast<InputField*>(focused) != nullptr;
        focused->OnSubmit();
        if (field) Unhandled(event.key);
        return;
    }
    // Return without a focused control also comes this way and ends up unhandled.
    const bool used = focused && focused->OnKey(event.key, shift, control);
    // The key may have moved the caret, and the platform's text input area has to follow it.
    UpdateTextInputArea();
    if (!used) Unhandled(event.key);
}

void EventSystem::Unhandled(Key key)
{
    // Calling an empty std::function would throw, so a key is dropped when no handler is set.
    if (unhandledKey) unhandledKey(key);
}

// Like a browser's focus-visible: a control focused by a click shows no ring, one reached
// with Tab does, and a text field always does since it takes keys. Drawn last, over
// everything, as a dark band just outside the control wrapped in a light one: whatever the
// background, one of the two stands out from it by well over 3:1 (no colour is within 3:1
// of both black and white), and the two stand out from each other.
void EventSystem::DrawFocusRing(DrawList& list) const
{
    if (!selected || !selected->Object().ActiveInHierarchy() || selected->Object().IsDestroying())
        return;
    if (!keyboardFocus && !dynamic_cast<const InputField*>(selected)) return;
    // A control under a dialog keeps no ring: the keyboard no longer reaches it.
    if (!InScope(*selected)) return;
    if (OpacityGroup::EffectiveAlpha(selected->Object()) <= 0) return;
    constexpr float gap = 3, thick = 3;
    constexpr Color dark{43, 38, 34, 255}, light{255, 255, 255, 255};
    const Rect r = RectTransform::ScreenRect(selected->Object());
    const auto band = [&](float inset, Color color) {
        const float x = r.x - inset - thick, y = r.y - inset - thick;
        const float w = r.w + 2 * (inset + thick), h = r.h + 2 * (inset + thick);
        list.Add(FillRectCommand{{x, y, w, thick}, color, 0});
        list.Add(FillRectCommand{{x, y + h - thick, w, thick}, color, 0});
        list.Add(FillRectCommand{{x, y + thick, thick, h - 2 * thick}, color, 0});
        list.Add(FillRectCommand{{x + w - thick, y + thick, thick, h - 2 * thick}, color, 0});
    };
    band(gap + thick, light);
    band(gap, dark);
}

void EventSystem::MoveFocus(bool backwards)
{
    Layout();
    std::vector<Selectable*> all;
    if (GameObject* root = FocusRoot()) {
        CollectSelectables(*root, all);
        SortInReadingOrder(all);
    } else {
        for (GameObject* canvas : Canvases()) {
            std::vector<Selectable*> own;
            CollectSelectables(*canvas, own);
            SortInReadingOrder(own);
            all.insert(all.end(), own.begin(), own.end());
        }
    }
    if (all.empty()) return;
    keyboardFocus = true;
    const auto at = std::find(all.begin(), all.end(), selected);
    const int n = static_cast<int>(all.size());
    int index = at == all.end() ? (backwards ? n - 1 : 0)
                                : static_cast<int>(at - all.begin()) + (backwards ? -1 : 1);
    SetSelected(all[static_cast<size_t>((index % n + n) % n)]);
    ScrollIntoView(*selected);
}

bool EventSystem::InScope(const Selectable& control) const
{
    const GameObject* root = FocusRoot();
    if (!root) return true;
    // The scope object itself counts as inside, as the walk starts at the control's own object.
    for (const GameObject* o = &control.Object(); o; o = o->Parent()) {
        if (o == root) return true;
    }
    return false;
}

Selectable* EventSystem::Focused()
{
    // Goes through SetSelected so that the control gets OnDeselect, with which a text field ends
    // its edit.
    if (selected && !InScope(*selected)) SetSelected(nullptr);
    return selected;
}

void EventSystem::SetSelected(Selectable* value)
{
    if (value == selected) return;
    Selectable* old = selected;
    // Replaced before the callbacks run, so code called from OnDeselect already sees the new
    // selection.
    selected = value;
    if (old) old->OnDeselect();
    // Reads the member rather than `value`: if the new control was destroyed during OnDeselect,
    // Forget has set the member to null.
    if (selected) selected->OnSelect();
    UpdateTextInputArea();
}

void EventSystem::UpdateTextInputArea()
{
    const auto* field = dynamic_cast<const InputField*>(selected);
    if (field)
        engine.GetBackend().SetTextInputDigits(field->contentType == ContentType::IntegerNumber);
    engine.GetBackend().SetTextInputField(
        field ? std::optional<Rect>(RectTransform::ScreenRect(field->Object())) : std::nullopt);
    engine.GetBackend().SetTextInputArea(field ? std::optional<Rect>(field->CaretRect())
                                               : std::nullopt);
}

// Nothing here may point into a subtree that is about to be freed.
void EventSystem::Forget(GameObject& object)
{
    auto owned = [&](const Component* c) { return c && &c->Object() == &object; };
    // Losing one part of the gesture ends all of it, so the coming release finds no target and
    // makes no click.
    if (pressHit == &object || owned(pressTarget) || owned(dragTarget)) {
        pressHit = nullptr;
        pressTarget = dragTarget = nullptr;
        clickEligible = false;
    }
    if (owned(selected)) {
        // Cleared without OnDeselect because the control is going away, so a destroyed text field
        // does not report an end of edit.
        selected = nullptr;
        UpdateTextInputArea();
    }
    if (owned(hovered)) hovered = nullptr;
}

} // namespace engine
