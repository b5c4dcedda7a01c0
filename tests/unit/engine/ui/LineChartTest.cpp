/*
 * Checks how LineChart turns a series of numbers into positions inside a rectangle, and what it
 * then draws. The first tests call the static Points and ZeroY directly, with areas chosen so that
 * the expected coordinates can be worked out by hand. The later ones give a chart values, let Draw
 * fill a DrawList through a UIDrawContext, and inspect the recorded commands, so no window or
 * renderer is needed.
 */
#include "engine/ui/LineChart.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>
#include <vector>

namespace {

using engine::LineChart;
using engine::Rect;

TEST(LineChartTest, PointsSpanTheAreaWithZeroWithin)
{
    const Rect area{10, 20, 300, 100};
    // Three values leave two equal steps of 150 across the width of 300, starting at x 10. The
    // range 0 to 100 fills the height, so 50 lands at 20 + 50 = 70.
    const auto points = LineChart::Points({100, 50, 0}, area);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FLOAT_EQ(points[0].x, 10);
    EXPECT_FLOAT_EQ(points[1].x, 160);
    EXPECT_FLOAT_EQ(points[2].x, 310);
    EXPECT_FLOAT_EQ(points[0].y, 20); // the largest at the top
    EXPECT_FLOAT_EQ(points[1].y, 70);
    EXPECT_FLOAT_EQ(points[2].y, 120); // zero, the smallest, at the bottom
}

// A series wholly below zero still shows zero at the top, so a loss reads as one.
TEST(LineChartTest, ASeriesBelowZeroHangsFromZero)
{
    const Rect area{0, 0, 100, 200};
    EXPECT_FLOAT_EQ(LineChart::ZeroY({-10, -30}, area), 0);
    const auto points = LineChart::Points({-10, -30}, area);
    // The range runs from 0 down to -30, so -10 lies a third of the way down the 200.
    EXPECT_NEAR(points[0].y, 200.0f / 3, 1e-3);
    EXPECT_FLOAT_EQ(points[1].y, 200);
    EXPECT_FLOAT_EQ(LineChart::ZeroY({5, -5}, area), 100);
}

TEST(LineChartTest, DegenerateSeriesStayInsideTheArea)
{
    const Rect area{0, 0, 100, 50};
    const auto one = LineChart::Points({42}, area);
    ASSERT_EQ(one.size(), 1u);
    // A single value has no step to spread over the width, so it sits in the middle.
    EXPECT_FLOAT_EQ(one[0].x, 50);
    const auto flat = LineChart::Points({0, 0, 0}, area);
    for (const auto& p : flat)
        EXPECT_FLOAT_EQ(p.y, 25);
    // NaN fails both comparisons below, so the bounds also prove that each y is a real number.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& p : LineChart::Points({nan, 10, inf, -10}, area)) {
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 50);
    }
    EXPECT_TRUE(LineChart::Points({}, area).empty());
}

// The drawing is a zero line and squares, every one inside the widget's rectangle, green
// above zero and red below.
TEST(LineChartTest, DrawsInsideItsRectangleColouredBySign)
{
    engine::DrawList list;
    engine::ApproximateTextMetrics metrics;
    LineChart chart;
    chart.SetValues({100, -100, 50});
    const Rect rect{40, 60, 400, 120};
    engine::UIDrawContext context{list, metrics, rect};
    chart.Draw(context);
    ASSERT_GT(list.commands.size(), 10u);
    bool sawAbove = false, sawBelow = false;
    for (const auto& command : list.commands) {
        const auto* fill = std::get_if<engine::FillRectCommand>(&command);
        ASSERT_NE(fill, nullptr);
        EXPECT_GE(fill->rect.x, rect.x - 0.01f);
        EXPECT_GE(fill->rect.y, rect.y - 0.01f);
        EXPECT_LE(fill->rect.x + fill->rect.w, rect.x + rect.w + 0.01f);
        EXPECT_LE(fill->rect.y + fill->rect.h, rect.y + rect.h + 0.01f);
        sawAbove |= fill->color == chart.above;
        sawBelow |= fill->color == chart.below;
    }
    EXPECT_TRUE(sawAbove);
    EXPECT_TRUE(sawBelow);
}

// Squares half their size apart leave no gap, however steep the segment.
TEST(LineChartTest, ASteepSegmentHasNoGaps)
{
    engine::DrawList list;
    engine::ApproximateTextMetrics metrics;
    LineChart chart;
    chart.SetValues({1000, -1000});
    engine::UIDrawContext context{list, metrics, Rect{0, 0, 60, 400}};
    chart.Draw(context);
    std::vector<float> ys;
    // Squares are picked out by a width exactly equal to the thickness, which leaves the wider
    // zero line out of the gap check.
    for (const auto& command : list.commands)
        if (const auto* fill = std::get_if<engine::FillRectCommand>(&command);
            fill && fill->rect.w == chart.thickness)
            ys.push_back(fill->rect.y);
    // With fewer than two squares the loop below would compare nothing and pass.
    ASSERT_GT(ys.size(), 2u);
    for (size_t i = 1; i < ys.size(); ++i)
        EXPECT_LE(std::abs(ys[i] - ys[i - 1]), chart.thickness) << i;
}

} // namespace
