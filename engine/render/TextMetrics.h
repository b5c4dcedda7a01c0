#pragma once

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
};

// Wide characters (CJK, full-width punctuation) one em, others half an em.
class ApproximateTextMetrics : public TextMetrics {
public:
    float Width(std::string_view utf8, float fontSize) override;
    float LineHeight(float fontSize) override { return fontSize * 1.3f; }
};

} // namespace engine
