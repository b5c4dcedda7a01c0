#pragma once

// Text metrics from the browser's own font, measured at the pixel size the text is drawn
// at (the reference size times the canvas's scale) so that layout fits what is drawn.

#include "engine/render/TextMetrics.h"

#include <string>
#include <unordered_map>

namespace engine {

class CanvasTextMetrics : public TextMetrics {
public:
    float Width(std::string_view utf8, float fontSize) override;
    float LineHeight(float fontSize) override;

    int PixelSize(float fontSize) const;
    // Reference units to output pixels; a change forgets every measured width.
    void SetScale(float value);

private:
    // Enough for every text of a few screens; past it the table starts over.
    static constexpr size_t MaxRemembered = 4096;

    float scale = 1;
    std::unordered_map<std::string, float> widths; // "pixels\x1ftext"
    std::unordered_map<int, float> lineHeights;    // by pixel size
};

} // namespace engine
