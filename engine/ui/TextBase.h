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
    // The text as the player sees it: in the chosen language unless it is literal.
    std::string ShownText() const;
    // For resources: "TopLeft" ... "BottomRight"; throws PropertyError otherwise.
    void SetAlignmentName(std::string name);

    // The size the text is drawn at in a box `boxWidth` wide: fontSize, or smaller down to
    // minFontSize when an unwrapped line would not fit. Screens ask it to decide whether a
    // number needs a shorter form.
    float FittedSize(TextMetrics& metrics, float boxWidth) const;
    // Whether the text fits `boxWidth` at its fitted size.
    bool Fits(TextMetrics& metrics, float boxWidth) const;

    void Draw(UIDrawContext& context) const override;
    bool TakesPointer() const override { return raycastTarget; }

    std::string text;
    float fontSize = 28;
    // 0: never shrinks. Above 0, an unwrapped text too wide for its box is drawn smaller,
    // never below this size, so a long number does not run into its neighbour.
    float minFontSize = 0;
    Color color{50, 50, 50, 255};
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    bool richText = true;
    bool raycastTarget = false;
    // Shown as it is, in every language: a name the player typed, a language's own name.
    bool literal = false;
};

} // namespace engine
