#pragma once

#include "engine/platform/sdl/FontLibrary.h"
#include "engine/render/TextMetrics.h"

#include <string>
#include <unordered_map>

namespace engine {

// Metrics from the real font at the scale the canvas is shown at, in reference units, so
// a layout made with them matches what the text renderer draws at that scale.
class SdlTextMetrics : public TextMetrics {
public:
    explicit SdlTextMetrics(FontLibrary& fonts) : fonts(fonts) {}

    float Width(std::string_view utf8, float fontSize) override;
    float LineHeight(float fontSize) override;

    // Output pixels per reference unit; a change forgets the measured widths.
    void SetScale(float value);
    float Scale() const { return scale; }
    int PixelSize(float fontSize) const;

private:
    // Layout measures the same words every frame; shaping them again each time would cost
    // more than drawing the frame.
    static constexpr size_t MaxRemembered = 8192;

    FontLibrary& fonts;
    float scale = 1;
    std::unordered_map<std::string, float> widths; // key: pixel size, '\x1f', text
};

} // namespace engine
