#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIDrawable.h"

#include <string>

namespace engine {

// A filled rectangle with rounded corners, or a picture resource tinted by `color`. A
// selectable on the same object tints it for hover, press and disabled feedback.
class Image : public Component, public UIDrawable {
public:
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

    void Draw(UIDrawContext& context) const override;
    bool TakesPointer() const override { return raycastTarget; }

    Color color{255, 255, 255, 255};
    float radius = 0;
    std::string picture; // empty: a plain fill
    bool raycastTarget = true;
};

} // namespace engine
