#pragma once

#include "engine/render/TextMetrics.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace engine {

// Metrics measured by a real font at the pixel size the text is drawn at (the reference size
// times the canvas's scale) and answered in reference units, so a layout made with them fits
// what is drawn. A backend says how to measure one run and one line at a pixel size; the
// rounding to pixels and the memory of what was measured live here once.
class ScaledTextMetrics : public TextMetrics {
public:
    float Width(std::string_view utf8, float fontSize) final;
    float LineHeight(float fontSize) final;

    // Output pixels per reference unit; a change forgets everything measured.
    void SetScale(float value);
    float Scale() const { return scale; }
    int PixelSize(float fontSize) const;

protected:
    // Layout measures the same words every frame; measuring them again each time would cost
    // more than drawing the frame. Past `maxRemembered` widths the table starts over.
    explicit ScaledTextMetrics(std::size_t maxRemembered) : maxRemembered(maxRemembered) {}

    virtual double WidthPixels(std::string_view utf8, int pixels) = 0;
    virtual float LineHeightPixels(int pixels) = 0;

private:
    std::size_t maxRemembered;
    float scale = 1;
    std::unordered_map<std::string, float> widths; // key: pixel size, '\x1f', text
    std::unordered_map<int, float> lineHeights;    // by pixel size
};

} // namespace engine
