#pragma once

// Placement of a UI object inside its parent's rectangle, laid out on the reference canvas
// (720x1280). Anchors, pivot and anchored position are in the parent's frame with y
// pointing up and (0,0) at the bottom-left, as layout tools usually write them:
//   anchorMin/anchorMax  corners of the anchor box, as fractions of the parent (0..1)
//   pivot                the point of this rectangle that anchoredPosition places (0..1)
//   anchoredPosition     pivot offset from the anchor box's reference point
//   sizeDelta            size minus the anchor box's size (the size itself when the
//                        anchors meet)
// ScreenRect() converts the result to canvas coordinates with y pointing down, as drawing
// and pointer events use them. An object without a RectTransform fills its parent.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vec2 value) { anchorMin = value; }
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vec2 value) { anchorMax = value; }
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 value) { pivot = value; }
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vec2 value) { anchoredPosition = value; }
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 value) { sizeDelta = value; }

    // The rectangle in the parent's frame (y up, origin at the parent's bottom-left).
    Rect LocalRect(Vec2 parentSize) const;
    // The rectangle of `object` on the canvas, y down.
    static Rect ScreenRect(const GameObject& object);
    // The same, given the canvas rectangle of its parent (the canvas for a root): a walk
    // down the tree passes each rectangle on instead of climbing to the root for each.
    static Rect ScreenRectIn(const GameObject& object, const Rect& parentRect);
    Rect ScreenRect() const { return ScreenRect(Object()); }
    // Size as laid out (width, height).
    Vec2 Size() const;

private:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
};

} // namespace engine
