#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIDrawable.h"

#include <vector>

namespace engine {

// A line through a series of values, one a step from left to right, scaled so the series
// and zero both fit its rectangle, with a thin line at zero. The parts above zero take
// `above`, those below `below`. Drawn from filled squares stepped along each segment, so
// every backend draws it with what it already draws.
class LineChart : public Component, public UIDrawable {
public:
    void SetValues(std::vector<double> values) { this->values = std::move(values); }
    const std::vector<double>& Values() const { return values; }

    // Where each value's point lies in `area`: x evenly spaced from the left edge to the
    // right (one value: the middle), y from the top (the largest of the values and 0) to the
    // bottom (the smallest of them and 0).
    static std::vector<Vec2> Points(const std::vector<double>& values, const Rect& area);
    // The height in `area` of the value 0 under the same scale.
    static float ZeroY(const std::vector<double>& values, const Rect& area);

    void Draw(UIDrawContext& context) const override;

    Color above{31, 122, 74, 255};
    Color below{166, 58, 37, 255};
    Color axis{43, 38, 34, 60};
    float thickness = 4;
    // Kept clear inside the rectangle, so the line's squares and end dots stay within it.
    float padding = 8;

private:
    std::vector<double> values;
};

} // namespace engine
