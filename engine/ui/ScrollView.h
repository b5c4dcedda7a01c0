#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

struct UIDrawContext;

// A vertical viewport: its children are drawn and hit only inside its rectangle, and its
// `content` (the first child unless set) moves up and down with pointer drags and the
// wheel, never further than the content reaches. The content is expected to be anchored
// at the top; its anchored position's y is the scroll offset. While the content reaches
// beyond the viewport a thin bar inside its right edge shows how much there is and where
// the view stands, so a list whose last row is only just cut off still says it scrolls.
class ScrollView : public Component, public PointerHandler {
public:
    GameObject* Content() const;
    float Offset() const;
    void SetOffset(float value);
    float MaxOffset() const;

    bool OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    bool OnScroll(const PointerEventData& event) override;
    // Drawn over the viewport's children, after their clip; nothing when all of the
    // content is in view.
    void DrawIndicator(UIDrawContext& context) const;

    GameObject* content = nullptr;
    float wheelStep = 1;
    Color indicatorColor{43, 38, 34, 140};

private:
    float dragStartOffset = 0;
};

} // namespace engine
