/*
 * Turns a series of numbers into points inside a padded rectangle and draws them as overlapping
 * squares over a zero line. Points and ZeroY share one scale, taken from the values, so the curve
 * and the zero line always match. Draw rebuilds that scale on each call, so nothing needs
 * refreshing when the values change.
 */
#include "engine/ui/LineChart.h"

#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(LineChart, [](auto& t) {
    t.Field("above", &LineChart::above)
        .Field("below", &LineChart::below)
        .Field("axis", &LineChart::axis)
        .Field("thickness", &LineChart::thickness)
        .Field("padding", &LineChart::padding);
});

namespace {

struct Span {
    double low = 0;
    double high = 0;
};

// Zero always lies within, so a series wholly above or below it still shows how far.
Span SpanOf(const std::vector<double>& values)
{
    // Infinite and NaN values are left out, as one of them would spoil the scale for the rest.
    Span span;
    for (double v : values) {
        if (!std::isfinite(v)) continue;
        span.low = std::min(span.low, v);
        span.high = std::max(span.high, v);
    }
    return span;
}

// Larger values get smaller y. For a span of -10 to 30 in an area 80 high, 30 lies at 0, zero at
// 60 and -10 at 80. An empty span is put in the middle, which also avoids dividing by zero; a
// non-finite value is drawn at zero.
float YOf(double value, const Span& span, const Rect& area)
{
    if (span.high <= span.low) return area.y + area.h / 2;
    const double v = std::isfinite(value) ? std::clamp(value, span.low, span.high) : 0.0;
    return area.y + static_cast<float>((span.high - v) / (span.high - span.low)) * area.h;
}

} // namespace

std::vector<Vec2> LineChart::Points(const std::vector<double>& values, const Rect& area)
{
    const Span span = SpanOf(values);
    std::vector<Vec2> points;
    points.reserve(values.size());
    const size_t n = values.size();
    for (size_t i = 0; i < n; ++i) {
        // Five values over a width of 200 lie 50 apart; a single one would divide by zero, hence
        // its own case.
        const float x = n == 1
                            ? area.x + area.w / 2
                            : area.x + area.w * static_cast<float>(i) / static_cast<float>(n - 1);
        points.push_back({x, YOf(values[i], span, area)});
    }
    return points;
}

float LineChart::ZeroY(const std::vector<double>& values, const Rect& area)
{
    return YOf(0, SpanOf(values), area);
}

// Squares half their size apart along each segment make an unbroken line at any slope;
// a segment crossing zero changes colour where it crosses.
void LineChart::Draw(UIDrawContext& context) const
{
    const Rect area{context.rect.x + padding, context.rect.y + padding,
                    std::max(0.0f, context.rect.w - 2 * padding),
                    std::max(0.0f, context.rect.h - 2 * padding)};
    const float zero = ZeroY(values, area);
    context.list.Add(FillRectCommand{{area.x, zero - 1, area.w, 2}, context.Fade(axis), 0});
    const std::vector<Vec2> points = Points(values, area);
    const float half = thickness / 2;
    auto dot = [&](Vec2 p, float size) {
        // y points down here, so a smaller y means above zero.
        const Color c = p.y <= zero ? above : below;
        context.list.Add(FillRectCommand{
            {p.x - size / 2, p.y - size / 2, size, size}, context.Fade(c), size / 2});
    };
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 a = points[i - 1], b = points[i];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // With thickness 4 and a length of 9, the spacing limit is 2, giving 5 steps of 1.8. The
        // floor of 0.5 keeps a very thin line from dividing by zero, and two equal points still
        // get one step.
        const int steps = std::max(1, static_cast<int>(std::ceil(length / std::max(0.5f, half))));
        for (int s = 0; s <= steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            dot(a + (b - a) * t, thickness);
        }
    }
    // The last day's point stands out: it is the score.
    if (!points.empty()) dot(points.back(), thickness * 2.5f);
}

} // namespace engine
