#pragma once

#include "engine/platform/sdl/FontLibrary.h"
#include "engine/render/ScaledTextMetrics.h"

namespace engine {

// Metrics from the real font at the scale the canvas is shown at, in reference units, so
// a layout made with them matches what the text renderer draws at that scale.
class SdlTextMetrics : public ScaledTextMetrics {
public:
    explicit SdlTextMetrics(FontLibrary& fonts) : ScaledTextMetrics(MaxRemembered), fonts(fonts) {}

private:
    static constexpr std::size_t MaxRemembered = 8192;

    double WidthPixels(std::string_view utf8, int pixels) override;
    float LineHeightPixels(int pixels) override;

    FontLibrary& fonts;
};

} // namespace engine
