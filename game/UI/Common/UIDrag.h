#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

// A drag handle: dragging it moves the window `root`, one screen pixel per unit of
// anchored position, and keeps the window reachable: at least 50 units of it stay on
// screen sideways, its top edge never leaves the top of the screen and stays at least 50
// units above the bottom. The clamp assumes a window anchored and pivoted at the centre.
class UIDrag : public engine::Component, public engine::PointerHandler {
public:
    bool OnBeginDrag(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;

    engine::RectTransform* root = nullptr;
    engine::Vec2 pointBegin;
    engine::Vec2 rootBegin;
};
