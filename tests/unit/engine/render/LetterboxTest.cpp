/*
 * Checks how a 720x1280 canvas is fitted into outputs of other sizes and how points travel between
 * the two. Parameterised cases compare the scale and the drawn rectangle. The plain tests send
 * points through ToPixels and ToCanvas, including points on the bars and an output of no size.
 */
#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::Letterbox;
using engine::Rect;
using engine::Vec2;

struct Fit {
    Vec2 output;
    float scale;
    Rect canvasPixels;
};

// Test names and failures show the case, not its bytes.
void PrintTo(const Fit& c, std::ostream* os)
{
    *os << c.output.x << "x" << c.output.y;
}

class LetterboxFit : public testing::TestWithParam<Fit> {};

TEST_P(LetterboxFit, ScalesUniformlyAndCentresWithWholePixelBars)
{
    const Fit& fit = GetParam();
    const Letterbox box({720, 1280}, fit.output);
    EXPECT_FLOAT_EQ(box.Scale(), fit.scale);
    EXPECT_EQ(box.CanvasPixels(), fit.canvasPixels);
}

// The smaller of the two axis ratios wins. For 1000x1000 that is 1000/1280 = 0.78125, so the
// canvas is 562.5 wide and the left bar of 218.75 is cut to 218.
INSTANTIATE_TEST_SUITE_P(Outputs, LetterboxFit,
                         testing::Values(Fit{{720, 1280}, 1, {0, 0, 720, 1280}},
                                         Fit{{450, 800}, 0.625f, {0, 0, 450, 800}},
                                         // Wider than portrait: bars left and right.
                                         Fit{{1000, 1000}, 0.78125f, {218, 0, 562.5f, 1000}},
                                         // Taller: bars above and below.
                                         Fit{{720, 1480}, 1, {0, 100, 720, 1280}},
                                         // HiDPI output of a 450x800 window.
                                         Fit{{900, 1600}, 1.25f, {0, 0, 900, 1600}}));

TEST(Letterbox, PointerInTheWindowMapsBackToTheCanvasPointDrawnThere)
{
    const Letterbox box({720, 1280}, {1000, 1000});
    for (const Vec2 p : {Vec2{0, 0}, Vec2{360, 640}, Vec2{719, 1279}, Vec2{12.5f, 1000}}) {
        const Vec2 back = box.ToCanvas(box.ToPixels(p));
        EXPECT_NEAR(back.x, p.x, 1e-3) << p.x << "," << p.y;
        EXPECT_NEAR(back.y, p.y, 1e-3) << p.x << "," << p.y;
    }
}

TEST(Letterbox, PointerOnABarLandsOutsideTheCanvas)
{
    const Letterbox box({720, 1280}, {1000, 1000});
    // The canvas starts at pixel 218, so 100 maps to (100 - 218) / 0.78125, about -151.
    EXPECT_LT(box.ToCanvas({100, 500}).x, 0);
    EXPECT_GT(box.ToCanvas({900, 500}).x, 720);
}

TEST(Letterbox, EmptyOutputOfAMinimisedWindowKeepsAUsableMapping)
{
    // A ratio taken from this output would be 0, which ToCanvas could not divide by; scale 1
    // without bars is expected instead.
    const Letterbox box({720, 1280}, {0, 0});
    EXPECT_FLOAT_EQ(box.Scale(), 1);
    EXPECT_EQ(box.ToCanvas({10, 20}), (Vec2{10, 20}));
}

} // namespace
