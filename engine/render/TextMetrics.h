#pragma once

#include <algorithm>
#include <string_view>

namespace engine {

// Font metrics in reference-canvas units, for laying out text before it is drawn. The
// window backend answers from the real font; without one, ApproximateTextMetrics gives
// stable numbers so layout and tests behave the same everywhere.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Width of a UTF-8 run set at `fontSize` (kerning inside the run included).
    virtual float Width(std::string_view utf8, float fontSize) = 0;
    // Distance from one line's top to the next line's top.
    virtual float LineHeight(float fontSize) = 0;

    // The size text of `fontSize` is set at on this output: never below the smallest size
    // a reader can take in here. A phone shows the canvas at a fraction of its size, so
    // its backend raises the floor to what the screen's pixels make legible; an output
    // that shows the canvas at its own size keeps every size as written.
    float Readable(float fontSize) const { return std::max(fontSize, smallest); }
    // A text made to fit its box may go smaller than that, never below this.
    float Squeezable(float fontSize) const { return std::max(fontSize, squeezed); }
    float Smallest() const { return smallest; }
    void SetSmallest(float fontSize, float squeezedSize)
    {
        smallest = fontSize;
        squeezed = std::min(squeezedSize, fontSize);
    }

private:
    float smallest = 0;
    float squeezed = 0;
};

// Wide characters (CJK, full-width punctuation) one em, others half an em.
class ApproximateTextMetrics : public TextMetrics {
public:
    float Width(std::string_view utf8, float fontSize) override;
    float LineHeight(float fontSize) override { return fontSize * 1.3f; }
};

} // namespace engine
