#pragma once

// What plain and rich text widgets share: the text with its colour tags, size, colour,
// alignment and wrapping. The two widget kinds are separate types so that a screen asks
// for the one its resource holds; both draw colour tags unless richText is off.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/UIDrawable.h"

#include <string>

namespace engine {

class TextBase : public Component, public UIDrawable {
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    // For resources: "TopLeft" ... "BottomRight"; throws PropertyError otherwise.
    void SetAlignmentName(std::string name);

    void Draw(UIDrawContext& context) const override;
    bool TakesPointer() const override { return raycastTarget; }

    std::string text;
    float fontSize = 28;
    Color color{50, 50, 50, 255};
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    bool richText = true;
    bool raycastTarget = false;
};

} // namespace engine
