#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// A vertical viewport: its children are drawn and hit only inside its rectangle, and its
// `content` (the first child unless set) moves up and down with pointer drags and the
// wheel, never further than the content reaches. The content is expected to be anchored
// at the top; its anchored position's y is the scroll offset.
class ScrollView : public Component, public PointerHandler {
public:
    GameObject* Content() const;
    float Offset() const;
    void SetOffset(float value);
    float MaxOffset() const;

    bool OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    bool OnScroll(const PointerEventData& event) override;

    GameObject* content = nullptr;
    float wheelStep = 1;

private:
    float dragStartOffset = 0;
};

} // namespace engine
