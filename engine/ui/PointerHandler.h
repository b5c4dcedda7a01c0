#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that react to the pointer. The event system walks from the
// object under the pointer up to the canvas and gives each event to the first handler
// that takes it (returns true). The handler that took the press receives the release and,
// if no drag began and the pointer is still over it, the click; the one that took the
// start of a drag receives every movement and the end.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool OnPointerDown(const PointerEventData&) { return false; }
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual bool OnBeginDrag(const PointerEventData&) { return false; }
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual bool OnScroll(const PointerEventData&) { return false; }
};

} // namespace engine
