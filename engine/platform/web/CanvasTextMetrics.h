#pragma once

// Text metrics from the browser's own font, measured at the pixel size the text is drawn
// at (the reference size times the canvas's scale) so that layout fits what is drawn.

#include "engine/render/ScaledTextMetrics.h"

namespace engine {

class CanvasTextMetrics : public ScaledTextMetrics {
public:
    CanvasTextMetrics() : ScaledTextMetrics(MaxRemembered) {}

private:
    // Enough for every text of a few screens.
    static constexpr std::size_t MaxRemembered = 4096;

    double WidthPixels(std::string_view utf8, int pixels) override;
    float LineHeightPixels(int pixels) override;
};

} // namespace engine
