#pragma once

// The UI's input: it takes platform events through Engine::GetHooks().input and hands them
// to the widgets, and it installs the UI's drawing and animation hooks beside that.
// Pointer events go to the topmost object under the pointer that takes the pointer (an
// image, a control, any pointer handler), skipping subtrees whose opacity group lets the
// pointer through and parts clipped by a scroll view, then up its ancestors to the first
// handler that takes them (PointerHandler.h). A press that moves more than a few pixels
// starts a drag. Keys, typed text and input-method composition go to the focused control;
// Tab moves the focus along the controls in reading order, Enter submits it. While the focus
// scope names an object (a dialog over the screen it covers), keys, Tab, Enter and typed
// text reach only the controls below it, as the pointer reaches only the dialog through
// its backdrop; a focus left outside it is dropped at the next key. A key no control
// used goes to the unhandled-key handler, and so does Enter after it submitted a text
// field, which is how a dialog takes Enter in its field as its OK. A control focused from
// the keyboard, and any focused text field, is drawn with a ring around it. Layout groups
// are arranged before every pointer event and every drawing, so what is hit is what is
// seen.

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/ui/PointerEventData.h"

#include <functional>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class PointerHandler;
class Selectable;
class Component;
struct DrawList;

class EventSystem {
public:
    explicit EventSystem(Engine& engine);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system of the running engine.
    static EventSystem& Current();

    // Puts drawing, input and animation into the engine's frame hooks; idempotent.
    void Install();
    void Handle(const PlatformEvent& event);

    // The roots that hold UI, in drawing order.
    std::vector<GameObject*> Canvases() const;
    void Layout();
    // The topmost object under `canvasPoint` that takes the pointer, or none.
    GameObject* Raycast(Vec2 canvasPoint);
    // What a press at `canvasPoint` reaches: the raycast's object when that is a control,
    // else the nearest control whose hit area (see SetSmallestTarget) holds the point.
    GameObject* Pick(Vec2 canvasPoint);
    // The smallest hit area a finger finds on this output, in canvas units: a control
    // drawn smaller than that takes presses this far around its middle too, where nothing
    // else does. 0 (the default) takes presses on the drawn rectangle alone.
    void SetSmallestTarget(float side) { smallestTarget = side; }
    float SmallestTarget() const { return smallestTarget; }
    // Whether a raycast may stop at `object`: an enabled pointer handler or a drawable that
    // takes the pointer is on it.
    static bool TakesPointer(const GameObject& object);

    Selectable* Selected() const { return selected; }
    // The object whose controls alone take the focus, asked for at every key; none (or no
    // scope set) lets every control take it.
    void SetFocusScope(std::function<GameObject*()> scope) { focusScope = std::move(scope); }
    GameObject* FocusRoot() const { return focusScope ? focusScope() : nullptr; }
    // The canvas the UI is laid out on, from its top-left corner.
    Rect CanvasRect() const;
    // Receives the keys that no control used (one handler; setting it again replaces it).
    void SetUnhandledKeyHandler(std::function<void(Key)> handler)
    {
        unhandledKey = std::move(handler);
    }
    void SetSelected(Selectable* value);
    bool PointerHeld() const { return pressHit != nullptr; }
    bool Dragging() const { return dragTarget != nullptr; }

private:
    void PointerDown(Vec2 p);
    void PointerMove(Vec2 p);
    void PointerUp(Vec2 p, bool cancelled);
    void Scroll(Vec2 p, Vec2 delta);
    void KeyDown(const KeyDownEvent& event);
    void MoveFocus(bool backwards);
    bool InScope(const Selectable& control) const;
    // The focused control if keys may reach it; a focus outside the scope is dropped.
    Selectable* Focused();
    void Unhandled(Key key);
    void DrawFocusRing(DrawList& list) const;
    void Hover(Vec2 p);
    PointerEventData Data(Vec2 p) const;
    void Forget(GameObject& object);
    void UpdateTextInputArea();

    Engine& engine;
    bool installed = false;
    GameObject* pressHit = nullptr;
    Component* pressTarget = nullptr;
    Component* dragTarget = nullptr;
    bool clickEligible = false;
    Vec2 pressPosition;
    Vec2 lastPosition;
    Selectable* selected = nullptr;
    Selectable* hovered = nullptr;
    std::function<GameObject*()> focusScope;
    std::function<void(Key)> unhandledKey;
    bool keyboardFocus = false; // the focus came from Tab, not from a click
    float smallestTarget = 0;
};

} // namespace engine
